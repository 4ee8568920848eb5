// Drinking the pudding: while a finger presses the cup, the drink
// ("Drinkables") sinks towards world y -4.72 over 5 s, the straw "Tail"
// turns upright over 2 s and "DrinkSound" plays; lifting the finger pauses
// both, and the next press goes on from where they stopped over a new 5 s.
//
// Decisions a reader may question:
// - `screenPoint` is never set, so the finger is taken at screen depth 0:
//   the camera's own plane, which for the classic orthographic camera is
//   the point under the finger.
// - The system cursor is hidden on press and shown again on release.
// - A press starts new tweens; the paused ones of the press before are
//   dropped, so only one moves the drink at a time.
#pragma once

#include "platform/core/action_event.h"
#include "platform/script.h"
#include "platform/tween/tween.h"

class EatScript1 : public sl::Script {
public:
    static void describe(sl::ClassBuilder<EatScript1>& c);

    sl::Vec3 screenPoint;
    sl::Vec3 offset;  // the finger's world point at the press
    bool firsttime = false;
    sl::ActionEvent ActionDownEvent;

    void Start() override { firsttime = false; }
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    sl::Tween drink_, straw_;
};
