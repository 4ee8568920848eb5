/*
 * Exposes this manager's clips to scene data, claims the class-wide instance in Awake, and adds a
 * random cheer to the inherited channel operations.
 */
#include "game/audio/SoundManager_new.h"

void SoundManager_new::describe(sl::ClassBuilder<SoundManager_new>& c) {
    SL_BIND(c, random);
    SL_BIND(c, BG);
    SL_BIND(c, Click);
    SL_BIND(c, ButtonPress);
    SL_BIND(c, BusDoor);
    SL_BIND(c, Swipe);
    SL_BIND(c, PuzleSolved);
    SL_BIND(c, BoxClick);
    SL_BIND(c, Particles);
    SL_BIND(c, Gear);
    SL_BIND(c, WrongBuzzer);
    SL_BIND(c, Spray);
    SL_BIND(c, BoxOpen);
    SL_BIND(c, YehKids);
    SL_BIND(c, musics);
    SL_BIND(c, toolSounds);
    SL_BIND(c, cheeringSounds);
    c.inherit<MusicChannelManager>();
    SL_BIND(c, PlayCheeringSound);
}

void SoundManager_new::Awake() {
    musicPlayVolume_ = 1;
    changeStartsMusic_ = false;
    claimInstance(instance, this, /*persistent=*/true);
}

void SoundManager_new::PlayCheeringSound() {
    // The list must hold at least one clip. PlayIndependentSound gives each cheer its own source,
    // so the effects channel keeps its clip and settings.
    PlayIndependentSound(cheeringSounds[sl::Random::range(0, cheeringSounds.count())]);
}

SL_REGISTER(SoundManager_new);
