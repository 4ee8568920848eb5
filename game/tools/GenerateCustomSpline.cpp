/*
 * Lays a spline while the button is held: a press starts the effects, each held frame casts a ray
 * straight down and appends the hit as a spline point, and a release stops the effects. pointIndex
 * is the next slot to fill and is not reset on release, so a later press extends the same spline.
 */
#include "game/tools/GenerateCustomSpline.h"

#include "game/slime/chosen_colour.h"
#include "game/tools/tool_controller.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/visual/spline.h"

void GenerateCustomSpline::describe(sl::ClassBuilder<GenerateCustomSpline>& c) {
    SL_BIND(c, raycastStartingPoint);
    SL_BIND(c, layer);
    SL_BIND(c, ps);
    SL_BIND(c, radius);
    SL_BIND(c, pointIndex);
    SL_BIND(c, ColParent);
    SL_BIND(c, creamS);
    SL_BIND(c, new_Scene);
}

void GenerateCustomSpline::Update() {
    if (sl::Input::getMouseButtonDown(0))
        startStream();
    if (sl::Input::getMouseButtonUp(0))
        stopStream();
    if (sl::Input::getMouseButton(0))
        layPoint();
}

void GenerateCustomSpline::startStream() {
    if (sl::GameObject* controller = new_Scene.get()) {
        auto colour = tools::paletteEntry(tools::fieldsOf(controller), ChosenColour::matColors,
                                          "GenerateCustomSpline");
        // With no controller or no colour found, `ps` keeps the material it had.
        if (colour)
            ps->material = colour;
    }
    ps->play();
    creamS->play();
}

void GenerateCustomSpline::stopStream() {
    ps->stop();
    creamS->stop();
}

void GenerateCustomSpline::layPoint() {
    const sl::Ray down{raycastStartingPoint->transform().position(), {0, -1, 0}};
    sl::RaycastHit hit;
    // A miss returns before pointIndex moves, so slots stay consecutive: hit, miss, hit from 0
    // fills slots 0 and 1.
    if (!sl::Physics::raycast(down, hit, INFINITY, layer))
        return;
    auto* spline = getComponent<sl::Spline>();
    if (!spline)
        throw sl::MissingReference("GenerateCustomSpline needs a Spline on its object");
    spline->setType(sl::Spline::kBSpline);
    spline->useWorldSpace = false;
    splinePoint = hit.point;
    spline->setPointWorld(pointIndex, splinePoint);
    spline->setSize(pointIndex, radius);
    pointIndex += 1;
}

SL_REGISTER(GenerateCustomSpline);
