// A second persistent sound manager with its own clip set. Nothing in the
// game calls it; it is kept so that scenes carrying it load and behave.
#pragma once

#include "game/audio/MusicChannelManager.h"

class SoundManager_new : public MusicChannelManager {
public:
    static void describe(sl::ClassBuilder<SoundManager_new>& c);
    static inline sl::ClassWide<sl::Ref<SoundManager_new>> instance{};

    sl::List<ClipRef> random;
    ClipRef BG, Click, ButtonPress, BusDoor, Swipe, PuzleSolved, BoxClick, Particles, Gear,
        WrongBuzzer, Spray, BoxOpen, YehKids;
    sl::List<ClipRef> musics;
    sl::List<ClipRef> toolSounds;
    sl::List<ClipRef> cheeringSounds;

    void Awake() override;
    // Plays a random cheer on a fresh source, overlapping the effects.
    void PlayCheeringSound();
};
