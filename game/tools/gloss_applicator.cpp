/*
 * Chooses what to do from the name of the pressed or released object: a press answers to one
 * applicator, a release to two, and other names change nothing. The brushes are looked up again on
 * each call, so no controller pointer is kept between a press and its release.
 */
#include "game/tools/gloss_applicator.h"

#include "game/tools/tool_controller.h"

namespace tools {
namespace {

constexpr sl::Vec3 kApplicatorRest{1.452014f, 2.5f, 0.0117696f};

ToolFields classicFields() {
    return fieldsOf(sl::find(kClassicController));
}

}  // namespace

void applicatorPressed(sl::GameObject* target, sl::GameObject& dragging) {
    if (!target || target->name() != "cap_gloss1")
        return;
    setShown(classicFields().paintclr, true);
    if (sl::Component* capGloss = dragging.getComponent("CapGlossM"))
        capGloss->setEnabled(true);
}

void applicatorReleased(sl::GameObject* target) {
    if (!target)
        return;
    if (target->name() == "cap_gloss1")
        setShown(classicFields().paintclr, false);
    else if (target->name() == "cap_gloss_2")
        setShown(classicFields().paintclr2, false);
    else
        return;
    // Reached for the two applicators alone; both get the same local point, measured from their
    // own parents.
    target->transform().setLocalPosition(kApplicatorRest);
}

}  // namespace tools
