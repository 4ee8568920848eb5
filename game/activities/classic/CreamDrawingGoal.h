// Ends the cream drawing of scene 2 (a step of this game's own: the scene
// had to say when the drawing is done). On the drawing area, it counts the
// points of every cream line under `lineParent`; on the first release of
// the finger once they reach `goalPoints`, it calls `move_color` on the
// controller 0.5 s later, when the tool has slid home.
#pragma once

#include "platform/script.h"

class CreamDrawingGoal : public sl::Script {
public:
    static void describe(sl::ClassBuilder<CreamDrawingGoal>& c);

    sl::Ref<sl::GameObject> lineParent;
    sl::Ref<sl::GameObject> controller;  // the object carrying scene2_s
    int goalPoints = 80;
    bool reached = false;

    void Update() override;
    int drawnPoints() const;

private:
    sl::Routine finishDrawing();
};
