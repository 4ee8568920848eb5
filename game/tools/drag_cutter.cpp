/*
 * Adds blade and tube behaviour to the base class's drag. onDrag corrects the blade's position
 * after the base has moved it and calls openBlade at the far end, while onRelease sends a tube
 * back to the position Start saved, so that position must be taken before the first drag.
 */
#include "game/tools/drag_cutter.h"

#include "game/tools/gloss_applicator.h"
#include "game/tools/tool_controller.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

void drag_cutter::describe(sl::ClassBuilder<drag_cutter>& c) {
    c.inherit<TouchDrag>();
    SL_BIND(c, old_pos);
}

void drag_cutter::Start() {
    old_pos = transform().localPosition();
}

void drag_cutter::onPress() {
    tools::applicatorPressed(target.get(), gameObject());
}

void drag_cutter::onRelease() {
    // old_pos belongs to this object, so it is applied only when the dragged target is this object
    // itself.
    if (!targetIsOwn())
        return;
    const std::string& own = gameObject().name();
    if (own == "tube beauty" || own == "cream")
        target->transform().setLocalPosition(old_pos);
}

void drag_cutter::onDrag() {
    if (target->name() != "blade1")
        return;
    sl::Transform& t = transform();
    if (t.localPosition().y != kBladeY)
        t.setLocalPosition({t.localPosition().x, kBladeY, kBladeZ});
    // Left end of the slide: a blade dragged to x -8 is put back at -7.15.
    if (t.localPosition().x <= kBladeClosedX)
        t.setLocalPosition({kBladeClosedX, kBladeY, kBladeZ});
    if (t.localPosition().x >= kBladeOpenX)
        openBlade();
}

void drag_cutter::openBlade() {
    // The lines below still use this script and its object, so they rely on destroy taking effect
    // later rather than at once.
    sl::destroy(this);
    if (auto* bladeBox = getComponent<sl::BoxCollider>())
        bladeBox->isTrigger = true;
    const bool galaxy = sl::find(tools::kGalaxyController) != nullptr;
    if (sl::GameObject* cutter = sl::find("cutter")) {
        if (auto* box = cutter->getComponent<sl::BoxCollider>())
            box->setEnabled(true);
        const sl::Vec3 angles = galaxy ? sl::Vec3{3, 91.636f, -0.308f}
                                       : sl::Vec3{-1.867f, 91.636f, -0.308f};
        sl::tween::rotateLocal(cutter->transform(), angles, 0.3f).ease(sl::Ease::Linear);
        cutter->transform().setLocalPosition({0.97f, 2.07f, -2.43f});
        cutter->transform().setLocalScale({-0.09033988f, -0.09033988f, 0.09033988f});
    }
    if (galaxy || sl::find(tools::kActivity2Controller))
        tools::setShown(tools::fieldsOf(tools::cosmeticControllerObject()).indCutter, false);
}

SL_REGISTER(drag_cutter);
