#include "game/audio/ActivitySoundManagers.h"

void ActivitySoundManager::describe(sl::ClassBuilder<ActivitySoundManager>& c) {
    SL_BIND(c, click);
    SL_BIND(c, slimeStrech);
    c.inherit<MusicChannelManager>();
    SL_BIND(c, PlayRandomBackground);
}

ClipRef ActivitySoundManager::ownClip(const std::string& fieldName) const {
    if (fieldName == "click")
        return click;
    if (fieldName == "slimeStrech")
        return slimeStrech;
    return nullptr;
}

void AxietyTarvoSoundManager::describe(sl::ClassBuilder<AxietyTarvoSoundManager>& c) {
    SL_BIND(c, slime);
    c.inherit<ActivitySoundManager>();
}

ClipRef AxietyTarvoSoundManager::ownClip(const std::string& fieldName) const {
    if (fieldName == "slime")
        return slime;
    return ActivitySoundManager::ownClip(fieldName);
}

void SlimeStrechActivitySoundManager::describe(
    sl::ClassBuilder<SlimeStrechActivitySoundManager>& c) {
    c.inherit<ActivitySoundManager>();
}

SL_REGISTER(AxietyTarvoSoundManager);
SL_REGISTER(SlimeStrechActivitySoundManager);
