/*
 * Drives two channels under one method name: with a clip it plays on the background source,
 * without one it starts the music source. Scripts reach both forms through
 * PlayBackgroundMusicByName, which chooses by its argument.
 */
#include "game/audio/MusicChannelManager.h"

void MusicChannelManager::describe(sl::ClassBuilder<MusicChannelManager>& c) {
    c.inherit<SoundManagerCore>();
    // PlayBackgroundMusic is overloaded, so the bound name points to a single method that sorts
    // out the argument.
    c.method("PlayBackgroundMusic", &MusicChannelManager::PlayBackgroundMusicByName);
    SL_BIND(c, StopBackgroundMusic);
    c.method("ChangeBackgroundMusic", &MusicChannelManager::ChangeBackgroundMusicNamed);
}

void MusicChannelManager::PlayBackgroundMusic(ClipRef clip) {
    efxBackgrondSource->setClip(std::move(clip));
    efxBackgrondSource->play();
}

void MusicChannelManager::PlayBackgroundMusic() {
    musicSource->setVolume(musicPlayVolume_);
    musicSource->play();
}

void MusicChannelManager::StopBackgroundMusic() {
    // The volume stays at 0 after the stop; PlayBackgroundMusic() sets it again before playing.
    musicSource->setVolume(0);
    musicSource->stop();
}

void MusicChannelManager::ChangeBackgroundMusic(ClipRef clip) {
    musicSource->setClip(std::move(clip));
    if (changeStartsMusic_)
        PlayBackgroundMusic();
}

void MusicChannelManager::PlayBackgroundMusicByName(sl::Value clip) {
    if (clip.isNone()) {
        PlayBackgroundMusic();
        return;
    }
    auto name = sl::ValueAs<std::string>::get(clip);
    // A value that is present but not a string throws, rather than falling back to the music
    // channel.
    if (!name)
        throw sl::ScriptError("PlayBackgroundMusic expects a clip name, got " + clip.describe());
    PlayBackgroundMusic(clipFromName(*name));
}
