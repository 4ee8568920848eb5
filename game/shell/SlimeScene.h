// The slime viewer: shows one finished slime look at a time, or a second
// view (its own camera and light) with one of several slime layers, with
// home, replay, back and rate buttons. The music stops when it starts.
//
// In the game it sits in the slime simulator after an activity
// ("SlimeSimulate_new"): the "Looks" strip gives the simulated slime a
// finished look (SlimeSelect) and "Side by side" switches to the second
// view, where the slime made before sits beside a finished one
// (SlimeSelect_new). A number outside a list logs and changes nothing.
#pragma once

#include <memory>

#include "platform/script.h"
#include "platform/visual/material.h"

class SlimeScene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SlimeScene>& c);

    sl::Ref<sl::GameObject> SlimeObj, cam1, cam2, newSlime, light1, light2;
    sl::List<std::shared_ptr<sl::Material>> SlimeList;
    sl::List<sl::Ref<sl::GameObject>> SlimeLayer;
    int LevelValue = 0;  // never read

    void Start() override;

    void SlimeSelect(int num);
    void SlimeSelect_new(int num2);
    void click_home();
    void click_repaly();
    void click_back();
    void click_rate();
};
