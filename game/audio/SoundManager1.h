// The game's main sound manager: one persistent object reached through
// SoundManager1::instance, holding the effect clips the scenes name.
//
//   SoundManager1::instance.get()->PlaySingle(SoundManager1::instance.get()->click);
#pragma once

#include "game/audio/SoundManagerCore.h"

class SoundManager1 : public SoundManagerCore {
public:
    static void describe(sl::ClassBuilder<SoundManager1>& c);
    static inline sl::ClassWide<sl::Ref<SoundManager1>> instance{};

    ClipRef click, click1, click3, click4, drop, move, part, knife, splash, scaleup, press, slime_s,
        poking, foam;
    sl::List<ClipRef> cartoon_s;  // set in the scene, read by nobody
    sl::List<ClipRef> cheeringSounds;

    void Awake() override;

    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    void PlayBackgroundMusicWithVolume();
    void StopPlayingBackgroundMusicWithVolume();
    void PlayCheeringSound();
};
