#include "game/shell/Policy.h"

#include "platform/audio/audio_source.h"

using namespace sl;

void Policy::describe(ClassBuilder<Policy>& c) {
    c.field("account", &Policy::account);
    c.field("MainMenuSceneNumber", &Policy::MainMenuSceneNumber);
    c.field("MainMenuSceneName", &Policy::MainMenuSceneName);
    c.field("CallSceneWithName", &Policy::CallSceneWithName);
    c.method("PrivacyPolicy", &Policy::PrivacyPolicy);
    c.method("TermsAndCondition", &Policy::TermsAndCondition);
    c.method("LetsPlay", &Policy::LetsPlay);
}

void Policy::PrivacyPolicy() {
    if (account == Acount::Quillow) {
        App::openUrl(App::setting("addresses.policy_page_quillow"));
    } else if (account == Acount::Marrowfen) {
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
    startRoutine(playAfterASecond());
}

Routine Policy::playAfterASecond() {
    co_await waitSeconds(1);
    Prefs::setInt("GDPR", 1);
    Scenes::load(CallSceneWithName ? MainMenuSceneName : MainMenuSceneNumber);
}

static const bool registered = registerClass<Policy>("Policy");
