// Poking a finished slime on a 2D play field: every finger that lands on
// the field leaves a poke mark of the slime's colour, which goes 2 s later,
// and earns one coin; the classic controller of the scene shows the coins.
//
// Decisions a reader may question:
// - A finger counts when the camera ray through it (up to 100 units) hits
//   something named "BG", or hits anything at all when this script sits on
//   an object named "Right" (the toppings of the pudding scene).
// - The coin is earned before the controller is looked up: a scene without
//   a classic controller ("scene2_s", else "scene3_s") still pays, and logs
//   the missing controller as an error of its data.
// - Marks go under "poking_p", then "ToppingParent", as the scenes were
//   made; either may be missing.
// - A mouse reports no touches, so on a desktop a click of the left button
//   counts as one finger landing.
#pragma once

#include "platform/script.h"

namespace sl {
class Camera;
}

class EatScript4 : public sl::Script {
public:
    static void describe(sl::ClassBuilder<EatScript4>& c);

    sl::Ref<sl::GameObject> PokingObject;  // the poke-mark template
    bool top1 = false;

    void Start() override;
    void Update() override;

private:
    sl::Routine setTop();
    void pokeAt(sl::Camera& camera, sl::Vec2 screenPoint);
    void leaveMark(sl::Vec2 screenPoint);
};
