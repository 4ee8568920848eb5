// The cosmetic controller's counters: what a scene start and a replay
// clear, and the per-frame checks that end the steps the tools count
// (needles, soap, cream, drops). The powder needle and soap checks run only while
// their own step is under way (itm1), because those counters are
// class-wide and may carry a count from another scene; the cream and drop
// counters start at 0 with every scene.
#include "game/activities/cosmetic/cosmetic_steps.h"
#include "game/activities/cosmetic/new_scene.h"
#include "game/tools/NeedleCollider.h"

using namespace sl;
using namespace cosmetic;

void new_scene::resetSceneCounters() {
    CountSplineHit = 0;
    countBalls = 0;
    needle_2_col::count2 = 0;
}

void new_scene::resetNeedleCounters() {
    needle_2_col::count2 = 0;
    needle_1_col::count = 0;
}

void new_scene::resetNeedle1Count() {
    needle_1_col::count = 0;
}

void new_scene::lowerSoapCarry() {
    if (SoapPiece > 1)
        SoapPiece = 1;
}

// Needle 2 (the blusher, item 1) needs 400 pieces in the classic scene
// and 25 elsewhere; needle 1 (the powder, item 6) needs 40. "Reached"
// tests at-or-above, since several pieces can enter in one physics step.
void new_scene::checkNeedles() {
    const int blusherGoal = isClassic() ? 400 : 25;
    if (hit_2 && needle_2_col::reached(blusherGoal)) {
        setActive(next3.get(), true);
        hit_2 = false;
        needle_2_col::count2 = 1;
    }
    if (itm1 == 6 && hit_4 && needle_1_col::reached(40)) {
        setActive(next4.get(), true);
        hit_4 = false;
        needle_1_col::count = 0;
    }
}

void new_scene::checkSoap() {
    if (isActivity2() && itm1 == 9 && SoapPiece >= 200) {
        removeScript(cutter.get(), "drag_cutter2");
        moveLinear(cutter.get(), {1, 1, -30}, 2);
        if (GameObject* soap = item(3)) {
            const Vec3 p = soap->transform().localPosition();
            moveLinear(soap, {p.x, p.z, 30}, 2);
        }
        move_came2();
        SoapPiece = 1;
    }
    if (isGalaxy() && itm1 == 11 && SoapPiece >= 150) {
        removeScript(cutter2.get(), "drag_cutter2");
        moveLinear(cutter2.get(), {1, 1, -30}, 2);
        if (GameObject* soap = item(9)) {
            const Vec3 p = soap->transform().localPosition();
            moveLinear(soap, {p.x, p.z, 30}, 2);
        }
        move_came2();
        SoapPiece = 1;
    }
}

void new_scene::checkCream() {
    if (!isGalaxy() || CountSplineHit <= 14)
        return;
    GameObject* spline = find("Spline");
    Component* generator = scriptOn(spline, "GenerateCustomSpline");
    setActive(objectField(generator, "ColParent"), false);
    removeScript(item(2), "drag_cutter");
    if (generator)
        generator->setEnabled(false);
    click_obj3_glaxy();
    CountSplineHit = 1;
    slime::stopSound("cream");
}

void new_scene::checkDrops() {
    if (!isGalaxy() || countBalls <= 14)
        return;
    if (GameObject* box = item(10)) {
        const Vec3 p = box->transform().localPosition();
        moveLinear(box, {p.x, p.z, 30}, 2);
    }
    if (GameObject* zone = find("collisionDrops"))
        destroy(zone);
    move_came2();
    countBalls = 1;
}
