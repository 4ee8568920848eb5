// The lipstick's twist: added at run time to the lipstick's base ("l_c")
// when the player takes the cap off. Each frame the player drags on the
// base, it turns about the world up axis with the finger, and each frame
// the angle falls the shade ("lipstick_shade1") rises 0.04 until its local
// y reaches 0.87. Then the twist is complete, and what follows depends on
// the scene:
//   - activity2 ("newscene_activty2"): the lipstick turns to (-180, 0, 0)
//     and the controller starts enable_lipstick_btn;
//   - classic ("newscene"): the lipstick turns to (-80, 0, 0), the
//     interface button "Button_Knife" is usable again and "knife" plays its
//     presets "rotate_1" and "move_1";
//   - DIY ("DiyScript"): the lipstick turns to (-190, 0, 0) and the DIY
//     controller starts enable_lipstick_btn;
//   - otherwise (galaxy): the controller's knifeBtn shows, the camera plays
//     "move_cam_glaxy" and the lipstick and the knife turn into place.
// In each the controller's ind_rotate hides and its ind3 shows, and the
// twist script on "l_c" is removed.
//
// Decisions a reader may question:
// - The angle is atan2 of the touch point minus the screen projection of
//   the world point (t.x, t.y, 0) built from the touch's own screen
//   coordinates, as the twist has always worked; which way raises the
//   shade follows from the camera, not from a fixed screen direction.
// - Objects a variant may lack ("lipstick", "knife", "Button_Knife", the
//   controller and its hints) are skipped with a warning; a missing shade
//   means nothing rises.
// - The script on "l_c" is the one removed; with no "l_c" in the scene
//   this one removes itself, so a completed twist never completes twice.
#pragma once

#include "platform/script.h"

class RotateWithMouseX : public sl::Script {
public:
    static void describe(sl::ClassBuilder<RotateWithMouseX>& c);

    float baseAngle = 0;  // angle offset
    float old_angle = 0;  // the angle of the previous drag frame

    void OnMouseDrag() override;

    static constexpr float kShadeTop = 0.87f;
    static constexpr float kShadeStep = 0.04f;

private:
    void twistComplete();
    bool warnedNoShade_ = false;
};
