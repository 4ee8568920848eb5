// What the stretch and squeeze managers share: the slime and its looks by
// carried colour, the two camera angles ("Cam1", "Cam2" on the main
// camera's animator; the second makes "BtnAngle1" usable) and the colour
// of the pressed colour button. Not a script of its own; the managers
// (SlimeStretchManager.h, SlimePookingManager.h) say what differs.
#pragma once

#include <memory>
#include <optional>

#include "game/activities/freeplay/carried_look.h"
#include "platform/script.h"
#include "platform/visual/material.h"

class SlimePlayManager : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SlimePlayManager>& c);

    sl::Ref<sl::GameObject> slime;
    sl::List<sl::Color> mycolors;
    sl::List<std::shared_ptr<sl::Material>> glaxy;
    sl::List<std::shared_ptr<sl::Material>> unicorn;
    sl::List<std::shared_ptr<sl::Material>> goldMat;
    std::shared_ptr<sl::Material> rainbow;

    void OnClickBtnAngle1();
    void OnClickBtnAngle2();

protected:
    explicit SlimePlayManager(const char* who) : who_(who) {}
    // The carried look by the stretch and squeeze rule order ("unicornval"
    // before "goldVal"), or nothing.
    std::optional<CarriedLook> entryLook() const;
    const char* who() const { return who_; }

private:
    const char* who_;
};
