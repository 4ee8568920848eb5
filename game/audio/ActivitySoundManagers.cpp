/*
 * Publishes the clips and operations of the activity sound managers. Each describe pulls in its
 * parent's bindings, so both registered classes also offer click, slimeStrech and the music
 * methods.
 */
#include "game/audio/ActivitySoundManagers.h"

void ActivitySoundManager::describe(sl::ClassBuilder<ActivitySoundManager>& c) {
    SL_BIND(c, click);
    SL_BIND(c, slimeStrech);
    c.inherit<MusicChannelManager>();
    SL_BIND(c, PlayRandomBackground);
}

void AxietyTarvoSoundManager::describe(sl::ClassBuilder<AxietyTarvoSoundManager>& c) {
    SL_BIND(c, slime);
    c.inherit<ActivitySoundManager>();
}

void SlimeStrechActivitySoundManager::describe(
    sl::ClassBuilder<SlimeStrechActivitySoundManager>& c) {
    c.inherit<ActivitySoundManager>();
}

SL_REGISTER(AxietyTarvoSoundManager);
SL_REGISTER(SlimeStrechActivitySoundManager);
