#include "game/audio/SoundManager1.h"

namespace {

struct ClipField {
    const char* name;
    ClipRef SoundManager1::*member;
};

constexpr ClipField kClipFields[] = {
    {"click", &SoundManager1::click},   {"click1", &SoundManager1::click1},
    {"click3", &SoundManager1::click3}, {"click4", &SoundManager1::click4},
    {"drop", &SoundManager1::drop},     {"move", &SoundManager1::move},
    {"part", &SoundManager1::part},     {"knife", &SoundManager1::knife},
    {"splash", &SoundManager1::splash}, {"scaleup", &SoundManager1::scaleup},
    {"press", &SoundManager1::press},   {"slime_s", &SoundManager1::slime_s},
    {"poking", &SoundManager1::poking}, {"foam", &SoundManager1::foam},
};

}  // namespace

void SoundManager1::describe(sl::ClassBuilder<SoundManager1>& c) {
    for (const ClipField& f : kClipFields)
        c.field(f.name, f.member);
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
    efxBackgrondSource->setVolume(0);
    musicSource->stop();
}

void SoundManager1::PlayCheeringSound() {
    PlaySingle(cheeringSounds[sl::Random::range(0, cheeringSounds.count())]);
}

ClipRef SoundManager1::ownClip(const std::string& fieldName) const {
    for (const ClipField& f : kClipFields) {
        if (fieldName == f.name)
            return this->*f.member;
    }
    return nullptr;
}

SL_REGISTER(SoundManager1);
