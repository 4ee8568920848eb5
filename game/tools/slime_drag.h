// Dragging the slime itself to advance its colour stages: while the slime
// is dragged and moves, each moving frame adds 5 to the cosmetic squish
// count (new_scene::count_it), and every 100 a colour stage follows
// (count_color + 1, and the controller on "newscene" starts change_color),
// up to five stages. Lifting the finger puts the slime back at `old_pos`.
//
// Decisions a reader may question:
// - "Moves" is the dragged object's change flag, cleared each dragged frame.
// - The stage limit is checked each frame (count_color at most 4), so the
//   count stops once the fifth stage is reached.
// - Without a controller on "newscene" the stages still count, with a
//   warning for the change_color that no one runs.
#pragma once

#include "game/tools/TouchDrag.h"

class slime_drag : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<slime_drag>& c);

    sl::Vec3 old_pos;  // the local rest position, set in the scene

protected:
    void onRelease() override;
    void onDrag() override;
};
