// The background-music operations of the later sound managers, which drive
// the music channel instead of the background loop. The variants differ in
// the volume PlayBackgroundMusic() sets and whether ChangeBackgroundMusic
// starts the music; subclasses set those two in their constructors.
#pragma once

#include "game/audio/SoundManagerCore.h"

class MusicChannelManager : public SoundManagerCore {
public:
    static void describe(sl::ClassBuilder<MusicChannelManager>& c);

    // Background channel: clip = clip, play; volume unchanged.
    void PlayBackgroundMusic(ClipRef clip);
    // Music channel: volume musicPlayVolume_, play.
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    void ChangeBackgroundMusic(ClipRef clip);

protected:
    float musicPlayVolume_ = 1;
    bool changeStartsMusic_ = false;

private:
    // By name: no argument plays the music channel; a clip name plays it on
    // the background channel.
    void PlayBackgroundMusicByName(sl::Value clip);
    void ChangeBackgroundMusicNamed(std::string clip) { ChangeBackgroundMusic(clipFromName(clip)); }
};
