/*
 * Watches a drawing from frame to frame and reports its end once. Update compares the points under
 * the line parent with the goal, then hands over to a delayed routine that messages the
 * controller.
 */
#include "game/activities/classic/CreamDrawingGoal.h"

#include <vector>

#include "platform/input/input.h"
#include "platform/visual/line_renderer.h"

using namespace sl;

void CreamDrawingGoal::describe(ClassBuilder<CreamDrawingGoal>& c) {
    SL_BIND(c, lineParent);
    SL_BIND(c, controller);
    SL_BIND(c, goalPoints);
    SL_BIND(c, reached);
}

int CreamDrawingGoal::drawnPoints() const {
    std::vector<LineRenderer*> lines;
    lineParent->getComponentsInChildren<LineRenderer>(lines);
    int points = 0;
    for (const LineRenderer* line : lines)
        points += line->positionCount();
    return points;
}

void CreamDrawingGoal::Update() {
    // The count comes last, so the child lines are walked only on a release. Lines add up: 50 and
    // 35 points pass a goal of 80.
    if (reached || !Input::getMouseButtonUp(0) || drawnPoints() < goalPoints)
        return;
    reached = true;
    startRoutine(finishDrawing());
}

Routine CreamDrawingGoal::finishDrawing() {
    co_await waitSeconds(0.5f);
    if (GameObject* target = controller.get())
        target->sendMessage("move_color");
}

SL_REGISTER(CreamDrawingGoal);
