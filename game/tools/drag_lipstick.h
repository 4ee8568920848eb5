// A lipstick turned by dragging on it: while `rotate_it` is set, a drag on
// the object turns it by `angle` degrees about the world up axis through
// its own position; and any frame with the finger down clears `rotate_it`.
// So the lipstick turns at most once, on the press that starts the drag.
//
// Decisions a reader may question:
// - The press on the object counts as its first dragged frame (the engine
//   reports a drag only on the frames after the press), so that one turn
//   happens before the held finger clears `rotate_it` in Update.
#pragma once

#include "platform/script.h"

class drag_lipstick : public sl::Script {
public:
    static void describe(sl::ClassBuilder<drag_lipstick>& c);

    float angle = 0;        // degrees per dragged frame
    bool rotate_it = false;  // turning allowed

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void Update() override;

private:
    void turn();
};
