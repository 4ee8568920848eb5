// Game state that crosses scene loads but is never saved (GameManager and
// GameManager2_new, one family): each created on first
// use, kept until the process ends, fresh on the next launch.
#pragma once

#include "platform/core/math.h"

// Activity numbers held in scene_val, chosen on the selection screen:
//   1..5  "mixing", then "scene<N>_s"     10  "SlimeSimulate"
//   11    "kremble slime 2"               15  "kremble slime activity2"
//   16    "kremble slime glaxy"           17  "kremble slime unicorn"
//   18    "kremble slime GOLD"            19  "rainbow kremble slime"
//   20    "DIYslime"                      21  "Pudlock1"
// Any other value loads "mixing".
class GameManager {
public:
    static GameManager& Instance();

    bool check = false;  // not used
    int Part_Val = 0;    // not used
    int Drubo_Val = 0;   // not used
    int scene_val = 1;   // activity picked on the selection screen
    int count_splash = 0;
    bool TopingActive = false;  // nothing sets it; the sprinkle tool requires it
    sl::Vec3 old_pos{};         // where the classic-scene drag picked a piece up
    bool chk_speed = false;
    int activity = 2;  // tool chosen in classic scene 5
    int Slime_color = 0;
    int count = 0;     // drawing order of eaten-slime sprites
    int sceneval = 0;  // cosmetic variant started last: 1 activity2, 2 any other
};

// The scene to load for an activity number (table above).
const char* sceneForActivity(int sceneVal);

class GameManager2_new {
public:
    static GameManager2_new& Instance();

    bool scene_complete = false;  // the scene being entered is a replay
};
