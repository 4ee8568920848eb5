/*
 * Chooses the scene to replay from stored values, in order of priority: goldVal, then the origin
 * number saved by sceneSelection::select_val, then GameManager's sceneval. The scene_complete flag
 * is raised before the load.
 */
#include "game/shell/replay_script.h"

#include "game/shell/GameManager.h"

using namespace sl;

void replay_script::describe(ClassBuilder<replay_script>& c) {
    SL_BIND(c, replay);
    SL_BIND(c, reset1);
}

void replay_script::replay() {
    GameManager2_new::Instance().scene_complete = true;
    if (Prefs::getInt("goldVal") > 0) {
        Scenes::load("kremble slime GOLD");
    } else {
        static const char* const byOrigin[] = {nullptr, "kremble slime unicorn",
                                               "kremble slime glaxy", "rainbow kremble slime",
                                               "DIYslime"};
        // Origins 1 to 4 index the table directly and slot 0 is only filler, so 3 loads "rainbow
        // kremble slime". A used origin is reset to 0, which sends the next replay to the sceneval
        // choice unless select_val stores a new one.
        int origin = Prefs::getInt("unicornval");
        if (origin >= 1 && origin <= 4) {
            Scenes::load(byOrigin[origin]);
            Prefs::setInt("unicornval", 0);
        } else {
            Scenes::load(GameManager::Instance().sceneval == 1 ? "kremble slime activity2"
                                                               : "kremble slime 2");
        }
    }
    Prefs::setInt("reset", 0);
}

void replay_script::reset1() {
    Scenes::load(Scenes::activeBuildIndex());
}

SL_REGISTER(replay_script);
