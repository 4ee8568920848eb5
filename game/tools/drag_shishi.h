// The sparkle shaker: while the player drags it ("shishi" tilts with its
// preset "rotate_it1"), a sparkle pours every 0.05 s (create_one, first
// after 0.3 s): a copy of the sparkle template appears at the shaker's
// mouth, falls into "bowl" with a rigid body, and one of the sparkles shown
// inside the shaker goes. Lifting the finger stops the pour and tilts the
// shaker back ("rotate_it2"). After 150 sparkles the shaker leaves and the
// controller ends the step (move_came2).
//
// Decisions a reader may question:
// - In the galaxy scene (controller on "krembleSlimeGlaxy") sparkles 81 to
//   150 come from the second template, and each copy takes the chosen
//   colour of `new_Scene`'s palette.
// - The step ends on the controller on "newscene_activty2", else on
//   "krembleSlimeGlaxy"; the script removes itself first, which cancels
//   its pending pours, so the step cannot end twice.
// - A copy is shown even when its template is kept hidden in the scene.
#pragma once

#include "game/tools/TouchDrag.h"

class drag_shishi : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_shishi>& c);

    sl::Vec3 old_pos;  // not used
    sl::Ref<sl::GameObject> shishi_obj, shishi_obj2;  // the sparkle templates
    int count = 0;                                    // sparkles poured
    sl::Ref<sl::GameObject> obj1;                     // the last copy
    sl::Ref<sl::GameObject> new_Scene;                // the controller, for its palette

    static constexpr int kSparkles = 150;
    static constexpr int kFirstTemplateSparkles = 80;

    void create_one();

protected:
    void onPress() override;
    void onRelease() override;

private:
    void finishPour();
};
