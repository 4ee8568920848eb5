// The drag tool of the classic scenes' pieces (the spoon, the three tube
// pieces, the mixing tool, the knife): the piece follows the finger,
// keeping the offset it had from the finger at the press, and the step of
// the piece's own name runs on each drag frame and on release
// (drag_branches.h).
//
// This file is the plain part: press, drag, release, the offset, the
// three notifications others may add to and remove from, and the press
// point kept in GameManager.old_pos so a piece can jump back there.
//
// Decisions a reader may question:
// - Drag frames are every frame the finger is held (OnMouseDrag); the
//   steps that need "moved" read the transform's change flag.
// - A Drag ignores drag frames and the release until its own press: one
//   added under a held finger (the knife's, after a cut) would otherwise
//   follow the finger with a zero offset.
// - The system cursor is hidden on press and shown again on release, and
//   also when the Drag is disabled or removed while held (every finished
//   piece removes its Drag mid-drag, so that release never comes).
#pragma once

#include "platform/core/action_event.h"
#include "platform/script.h"

class Drag : public sl::Script {
public:
    static void describe(sl::ClassBuilder<Drag>& c);

    sl::Vec3 screenPoint;  // its z is the finger's depth from the camera; set in the scene
    sl::Vec3 offset;       // piece minus the finger's world point at the press
    sl::ActionEvent ActionDownEvent;
    sl::ActionEvent ActionMoveEvent;
    sl::ActionEvent ActionUpEvent;

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnDisable() override;

    bool held() const { return held_; }

private:
    sl::Vec3 fingerInWorld() const;
    bool held_ = false;
};
