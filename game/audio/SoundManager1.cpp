/*
 * Plays the game's shared sounds over two channels. The plain background methods drive
 * efxBackgrondSource and the WithVolume ones musicSource, both at half volume. Stopping leaves a
 * channel at volume 0, so each play method sets the volume before it starts.
 */
#include "game/audio/SoundManager1.h"

void SoundManager1::describe(sl::ClassBuilder<SoundManager1>& c) {
    SL_BIND(c, click);
    SL_BIND(c, click1);
    SL_BIND(c, click3);
    SL_BIND(c, click4);
    SL_BIND(c, drop);
    SL_BIND(c, move);
    SL_BIND(c, part);
    SL_BIND(c, knife);
    SL_BIND(c, splash);
    SL_BIND(c, scaleup);
    SL_BIND(c, press);
    SL_BIND(c, slime_s);
    SL_BIND(c, poking);
    SL_BIND(c, foam);
    SL_BIND(c, cartoon_s);
    SL_BIND(c, cheeringSounds);
    c.inherit<SoundManagerCore>();
    SL_BIND(c, PlayBackgroundMusic);
    SL_BIND(c, StopBackgroundMusic);
    SL_BIND(c, PlayBackgroundMusicWithVolume);
    SL_BIND(c, StopPlayingBackgroundMusicWithVolume);
    SL_BIND(c, PlayCheeringSound);
}

void SoundManager1::Awake() {
    // Claimed as persistent, unlike the activity managers, which go with their scene.
    claimInstance(instance, this, /*persistent=*/true);
}

void SoundManager1::PlayBackgroundMusic() {
    efxBackgrondSource->setVolume(0.5f);
    efxBackgrondSource->play();
}

void SoundManager1::StopBackgroundMusic() {
    efxBackgrondSource->setVolume(0);
    efxBackgrondSource->stop();
}

void SoundManager1::PlayBackgroundMusicWithVolume() {
    musicSource->setVolume(0.5f);
    musicSource->play();
}

void SoundManager1::StopPlayingBackgroundMusicWithVolume() {
    // The background channel is silenced but keeps playing.
    musicSource->setVolume(0);
    // Among this class's methods, only PlayBackgroundMusic raises this channel again, to 0.5.
    efxBackgrondSource->setVolume(0);
    musicSource->stop();
}

void SoundManager1::PlayCheeringSound() {
    // Drawn afresh on each call, so a clip can repeat. The list must hold at least one clip.
    PlaySingle(cheeringSounds[sl::Random::range(0, cheeringSounds.count())]);
}

SL_REGISTER(SoundManager1);
