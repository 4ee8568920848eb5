#include "game/audio/SoundManager_new.h"

namespace {

struct ClipField {
    const char* name;
    ClipRef SoundManager_new::*member;
};

constexpr ClipField kClipFields[] = {
    {"BG", &SoundManager_new::BG},
    {"Click", &SoundManager_new::Click},
    {"ButtonPress", &SoundManager_new::ButtonPress},
    {"BusDoor", &SoundManager_new::BusDoor},
    {"Swipe", &SoundManager_new::Swipe},
    {"PuzleSolved", &SoundManager_new::PuzleSolved},
    {"BoxClick", &SoundManager_new::BoxClick},
    {"Particles", &SoundManager_new::Particles},
    {"Gear", &SoundManager_new::Gear},
    {"WrongBuzzer", &SoundManager_new::WrongBuzzer},
    {"Spray", &SoundManager_new::Spray},
    {"BoxOpen", &SoundManager_new::BoxOpen},
    {"YehKids", &SoundManager_new::YehKids},
};

}  // namespace

void SoundManager_new::describe(sl::ClassBuilder<SoundManager_new>& c) {
    SL_BIND(c, random);
    for (const ClipField& f : kClipFields)
        c.field(f.name, f.member);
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
    PlayIndependentSound(cheeringSounds[sl::Random::range(0, cheeringSounds.count())]);
}

ClipRef SoundManager_new::ownClip(const std::string& fieldName) const {
    for (const ClipField& f : kClipFields) {
        if (fieldName == f.name)
            return this->*f.member;
    }
    return nullptr;
}

SL_REGISTER(SoundManager_new);
