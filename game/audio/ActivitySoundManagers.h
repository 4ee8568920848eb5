// The per-scene sound managers of the anxiety-poking and stretch
// activities, one family: ActivitySoundManager (what both share),
// AxietyTarvoSoundManager and SlimeStrechActivitySoundManager. Each lives and dies with its scene; when the scene is entered
// again its new manager becomes the instance, because the old one went with
// the old scene. Their music plays at a quarter volume and changing the
// music starts it.
#pragma once

#include "game/audio/MusicChannelManager.h"

class ActivitySoundManager : public MusicChannelManager {
public:
    static void describe(sl::ClassBuilder<ActivitySoundManager>& c);

    ClipRef click, slimeStrech;

    // Kept for scene bindings; it does nothing.
    void PlayRandomBackground() {}

protected:
    ActivitySoundManager() {
        musicPlayVolume_ = 0.25f;
        changeStartsMusic_ = true;
    }
};

class AxietyTarvoSoundManager : public ActivitySoundManager {
public:
    static void describe(sl::ClassBuilder<AxietyTarvoSoundManager>& c);
    static inline sl::ClassWide<sl::Ref<AxietyTarvoSoundManager>> instance{};

    ClipRef slime;

    void Awake() override { claimInstance(instance, this, /*persistent=*/false); }
};

class SlimeStrechActivitySoundManager : public ActivitySoundManager {
public:
    static void describe(sl::ClassBuilder<SlimeStrechActivitySoundManager>& c);
    static inline sl::ClassWide<sl::Ref<SlimeStrechActivitySoundManager>> instance{};

    void Awake() override { claimInstance(instance, this, /*persistent=*/false); }
};
