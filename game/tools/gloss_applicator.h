// What the cutter and knife drags do when the finger presses or lifts a
// gloss applicator ("cap_gloss1", "cap_gloss_2"), which shares their
// scenes: a press on "cap_gloss1" shows the classic scene's brush
// (`paintclr` of the controller on "newscene") and enables the dragging
// object's CapGlossM; drag_knife's release hides the brush again and puts
// the applicator back at its rest point.
//
// Decisions a reader may question:
// - Only the controller on "newscene" lends its brush: in the galaxy scene
//   these drags run beside a "cap_gloss1" too, and the shared controller
//   lookup would show the galaxy brush in the middle of another step. With
//   no controller on "newscene" nothing is shown.
// - CapGlossM is the cosmetic activity's script, reached by its data name;
//   an object without one is left as it is.
#pragma once

#include "platform/script.h"

namespace tools {

void applicatorPressed(sl::GameObject* target, sl::GameObject& dragging);
void applicatorReleased(sl::GameObject* target);

}  // namespace tools
