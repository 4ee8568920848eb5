/*
 * Runs the buttons of the policy screen. The two link methods choose an address setting by
 * account, while LetsPlay plays a sound and hands over to a routine that stores consent and
 * changes scene.
 */
#include "game/shell/Policy.h"

#include "platform/audio/audio_source.h"

using namespace sl;

void Policy::describe(ClassBuilder<Policy>& c) {
    SL_BIND(c, account);
    SL_BIND(c, MainMenuSceneNumber);
    SL_BIND(c, MainMenuSceneName);
    SL_BIND(c, CallSceneWithName);
    SL_BIND(c, PrivacyPolicy);
    SL_BIND(c, TermsAndCondition);
    SL_BIND(c, LetsPlay);
}

void Policy::PrivacyPolicy() {
    if (account == Acount::Quillow) {
        App::openUrl(App::setting("addresses.policy_page_quillow"));
    } else if (account == Acount::Marrowfen) {
        // With account None this opens nothing and logs nothing, unlike TermsAndCondition, which
        // logs a hint.
        App::openUrl(App::setting("addresses.policy_page_marrowfen"));
    }
}

void Policy::TermsAndCondition() {
    if (account == Acount::Quillow) {
        App::openUrl(App::setting("addresses.terms_page_quillow"));
    } else if (account == Acount::Marrowfen) {
        App::openUrl(App::setting("addresses.terms_page_marrowfen"));
    } else {
        log::info("=====Warning=====");
        log::info("Please! Select Account");
    }
}

void Policy::LetsPlay() {
    if (GameObject* button = find("LetsPlay")) {
        if (auto* sound = button->getComponent<AudioSource>())
            sound->play();
    } else {
        log::warning("Policy: no \"LetsPlay\" object to play its sound");
    }
    // The routine runs even when the button or its sound is missing; its one-second wait lets the
    // sound be heard before the scene changes.
    startRoutine(playAfterASecond());
}

Routine Policy::playAfterASecond() {
    co_await waitSeconds(1);
    // Stored before the load, because SplashScreen goes to the main menu only when this value is
    // 1.
    Prefs::setInt("GDPR", 1);
    Scenes::load(CallSceneWithName ? MainMenuSceneName : MainMenuSceneNumber);
}

SL_REGISTER(Policy);
