// Two drags in one script, told apart by the dragged object's name: the
// soap cutter's blade ("blade1"), slid along its one line until it is fully
// open, and the cream tubes ("tube beauty", "cream"), which go back to
// where they started when the finger lifts. Also the gloss applicator's
// press (gloss_applicator.h).
//
// Once the blade passes x 9.484009 it is open for good: this script leaves
// the blade, the blade's collider becomes a trigger (so it cuts instead of
// pushing) and the cutter ("cutter", if any) is set up: its collider on,
// turned into its working angle (the galaxy scene's differs), placed and
// scaled. In the activity2 and galaxy scenes the controller's indCutter
// hint hides.
//
// Decisions a reader may question:
// - The blade is first dragged freely by the base and then put back on its
//   line in the same frame, so it never shows off the line.
// - Releasing never moves the blade back: only the tubes return.
// - The galaxy and unicorn scenes (controller on "krembleSlimeGlaxy") share
//   the galaxy angle.
#pragma once

#include "game/tools/TouchDrag.h"

class drag_cutter : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_cutter>& c);

    sl::Vec3 old_pos;  // own local position when the script started

    void Start() override;

    static constexpr float kBladeY = -0.06851375f;
    static constexpr float kBladeZ = 0.3985843f;
    static constexpr float kBladeClosedX = -7.15f;
    static constexpr float kBladeOpenX = 9.484009f;

protected:
    void onPress() override;
    void onRelease() override;
    void onDrag() override;

private:
    void openBlade();
};
