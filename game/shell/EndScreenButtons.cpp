/*
 * Handles the end panel's buttons by loading scenes, with stored preferences and the game managers
 * deciding which one a replay opens. The scene_complete flag carries the choice across the load:
 * replay sets it and going home to the main menu clears it.
 */
#include "game/shell/EndScreenButtons.h"

#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"

using namespace sl;

void playBackgroundMusic() {
    if (SoundManager1* sm = SoundManager1::instance.get().get()) {
        sm->PlayBackgroundMusic();
    } else {
        log::warning("No sound manager to play the background music");
    }
}

void replay_script::describe(ClassBuilder<replay_script>& c) {
    SL_BIND(c, replay);
    SL_BIND(c, reset1);
}

void replay_script::replay() {
    GameManager2_new::Instance().scene_complete = true;
    // Gold wins over the other origins; unicornval is then neither read nor cleared.
    if (Prefs::getInt("goldVal") > 0) {
        Scenes::load("kremble slime GOLD");
    } else {
        // The null at index 0 lets origins 1 to 4 index the table directly: 2 loads "kremble slime
        // glaxy".
        static const char* const byOrigin[] = {nullptr, "kremble slime unicorn",
                                               "kremble slime glaxy", "rainbow kremble slime",
                                               "DIYslime"};
        int origin = Prefs::getInt("unicornval");
        if (origin >= 1 && origin <= 4) {
            Scenes::load(byOrigin[origin]);
            // Cleared once used, so a later replay does not pick this origin again.
            Prefs::setInt("unicornval", 0);
        } else {
            // No stored origin in range, so sceneval chooses between the two ordinary scenes.
            Scenes::load(GameManager::Instance().sceneval == 1 ? "kremble slime activity2"
                                                               : "kremble slime 2");
        }
    }
    Prefs::setInt("reset", 0);
}

void replay_script::reset1() {
    // Restarts by loading the active scene again.
    Scenes::load(Scenes::activeBuildIndex());
}

void clrHome::describe(ClassBuilder<clrHome>& c) {
    SL_BIND(c, click_home);
}

void clrHome::click_home() {
    GameManager2_new::Instance().scene_complete = false;
    playBackgroundMusic();
    Scenes::load("main_menu_s");
}

void backtohomefrompopit::describe(ClassBuilder<backtohomefrompopit>& c) {
    SL_BIND(c, home);
}

void backtohomefrompopit::home() {
    Scenes::load("selection_scene");
}

SL_REGISTER(replay_script);
SL_REGISTER(clrHome);
SL_REGISTER(backtohomefrompopit);
