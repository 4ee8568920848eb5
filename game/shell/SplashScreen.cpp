/*
 * Plays the opening animation as one timed routine and then loads the next scene. Tweens run
 * alongside the routine's waits, and the end of the cap's turn calls releaseBalloons, so delays
 * and waits must be changed together.
 */
#include "game/shell/SplashScreen.h"

#include "game/shell/FadeScreen.h"
#include "platform/audio/audio_source.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/sprite_renderer.h"

using namespace sl;

void SplashScreen::Start() {
    startRoutine(openTheBox());
}

Routine SplashScreen::openTheBox() {
    tween::moveLocal(findChecked("Box").transform(), {0.56f, -2.91f, 0}, 1).ease(Ease::OutExpo);
    Transform& cap = findChecked("BoxCap").transform();
    tween::jumpLocal(cap, {-2.88f, -1.05f, 0}, 1, 1, 1).delay(1);
    // Starts at 1 s together with the jump and ends at 2 s. Only this tween carries the callback,
    // so the letters are released once.
    tween::rotate(cap, {0, 0, 45}, 1).delay(1).onComplete([this] { releaseBalloons(); });

    // The sound comes at 1.5 s, halfway through the cap's flight.
    co_await waitSeconds(1.5f);
    if (GameObject* surprise = find("Surprise")) {
        if (auto* sound = surprise->getComponent<AudioSource>())
            sound->play();
    }
    // The load follows 7.5 s after the start, about 5.5 s after the letters are released.
    co_await waitSeconds(6);

    if (GameObject* overlay = instantiateResource("LoadingCanvas/LoadingCanvas")) {
        // The overlay is optional: without it, or without its FadeScreen, the scene still loads.
        if (auto* fade = overlay->getComponent<FadeScreen>())
            fade->FadeInLoadingScreen(0.1f);
    }
    Scenes::load(Prefs::getInt("GDPR") == 1 ? "main_menu_s" : "GDPR Consent");
}

static void releaseLetters(const char* groupName) {
    GameObject* group = find(groupName);
    if (!group)
        return;
    for (Transform* child : group->transform().children()) {
        // Turning the sprite on makes a hidden letter visible as its preset begins. A child
        // without a sprite still plays its preset.
        if (auto* sprite = child->gameObject().getComponent<SpriteRenderer>()) {
            sprite->setEnabled(true);
        }
        TweenPreset::playOn(child->gameObject());
    }
}

void SplashScreen::releaseBalloons() {
    releaseLetters("MainText1");
    releaseLetters("MainText2");
    if (GameObject* particle = find("StartParticle")) {
        TweenPreset::playOn(*particle);
        if (auto* ps = particle->getComponent<ParticleSystem>())
            ps->play();
    }
}

SL_REGISTER(SplashScreen);
