/*
 * Stores the consent on arrival, then waits for a button or the back key. Both click routines
 * start their sound and wait 0.4 seconds before leaving the menu.
 */
#include "game/shell/main_menu.h"

#include "game/audio/SoundManager1.h"
#include "game/shell/shell_helpers.h"
#include "platform/ads/ads_system.h"
#include "platform/input/input.h"

using namespace sl;

void main_menu::describe(ClassBuilder<main_menu>& c) {
    SL_BIND(c, next1);
    SL_BIND(c, click_play);
    SL_BIND(c, click_policy);
}

void main_menu::Awake() {
    // Reaching the menu by any route records that consent was given.
    Prefs::setInt("GDPR", 1);
    ads::mediation().setUserConsent(true);
}

void main_menu::Update() {
    if (Input::getKey(KeyCode::Escape))
        App::quit();
}

void main_menu::next1() {
    // The routine is named by a string, so renaming click_play means changing this text too.
    startRoutine("click_play");
}

Routine main_menu::click_play() {
    playManagerClip(&SoundManager1::click3);
    Prefs::setInt("scene_val", 1);
    // replay_script loads the gold scene while goldVal is above 0, so a new game clears it.
    Prefs::setInt("goldVal", 0);
    co_await waitSeconds(0.4f);
    Scenes::load("selection_scene");
}

Routine main_menu::click_policy() {
    playManagerClip(&SoundManager1::click);
    co_await waitSeconds(0.4f);
    App::openUrl(App::setting("addresses.policy_page_quillow"));
}

SL_REGISTER(main_menu);
