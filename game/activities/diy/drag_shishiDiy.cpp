/*
 * Pours beads from a bottle for as long as it is held. A press starts the repeating create_one,
 * which copies one template bead per call, passes it to the bowl and raises count. Lifting the
 * finger cancels the repeat but leaves count alone, so the next press continues the same pour. The
 * call that finds the full count goes to finishPouring, which removes the script and hands control
 * back to the scene.
 */
#include "game/activities/diy/drag_shishiDiy.h"

#include "game/tools/piece_release.h"
#include "game/tools/tool_controller.h"
#include "platform/input/gestures/position_constraint.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/scene_effects.h"

using namespace sl;

namespace {
// Where a new bead appears: the bottle's mouth, in the bottle's space.
constexpr Vec3 kMouth{-0.0379003f, 1.31f, -0.1179121f};
constexpr int kBeads = 100;
constexpr int kFirstKindBeads = 50;
}  // namespace

void drag_shishiDiy::describe(ClassBuilder<drag_shishiDiy>& c) {
    c.inherit<TouchDrag>();
    SL_BIND(c, shishi_obj);
    SL_BIND(c, shishi_obj2);
    SL_BIND(c, count);
    SL_BIND(c, obj1);
    SL_BIND(c, diyS);
    SL_BIND(c, diamondS);
    SL_BIND(c, create_one);
}

void drag_shishiDiy::Start() {
    isMouseDrag = false;
    count = 0;
}

void drag_shishiDiy::onPress() {
    if (!isMouseDrag)
        return;
    tween::rotateLocal(transform(), {180, 0, 0}, 0.3f);
    TweenPreset::playOn(gameObject(), "rotate_it1");
    // The first bead waits 0.3 s, as long as the bottle takes to turn over. Held without a break,
    // the 100th bead comes at 0.3 + 99 x 0.05 = 5.25 s and the ending at 5.3 s.
    invokeRepeating("create_one", 0.3f, 0.05f);
}

void drag_shishiDiy::onRelease() {
    if (targetIsOwn()) {
        tween::rotateLocal(transform(), {0, 0, 0}, 0.3f);
        TweenPreset::playOn(gameObject(), "rotate_it2");
    }
    // Cancelled whether or not the target is the bottle's own, so no pour outlives the touch.
    cancelInvoke("create_one");
    TweenPreset::pauseOn(gameObject(), "scale_it");
}

Transform* drag_shishiDiy::bowl() {
    if (DiyScene* controller = diyS.get()) {
        const auto* field = fieldValue<Ref<GameObject>>(*controller, "bowl");
        if (field && field->get())
            return &(*field)->transform();
    }
    if (GameObject* named = find("bowl"))
        return &named->transform();
    // create_one asks for the bowl with each bead, so without this flag the warning could repeat
    // 100 times.
    if (!warnedNoBowl_) {
        log::warning("drag_shishiDiy: no bowl; the beads fall where they are");
        warnedNoBowl_ = true;
    }
    return nullptr;
}

void drag_shishiDiy::create_one() {
    if (count >= kBeads) {
        finishPouring();
        return;
    }
    // Counts 0 to 49 take the first template, 50 to 99 the second.
    const Ref<GameObject>& templ = count < kFirstKindBeads ? shishi_obj : shishi_obj2;
    if (!templ) {
        log::warning("drag_shishiDiy: no bead template; no bead poured");
        return;
    }
    TweenPreset::playOn(gameObject(), "scale_it");
    // The copy starts as the bottle's child so that kMouth is read in the bottle's space; it
    // changes parent afterwards and no longer turns with the bottle.
    GameObject* bead = tools::shownCopy(*templ, &transform());
    bead->transform().setLocalPosition(kMouth);
    if (!bead->getComponent<Rigidbody>())
        bead->addComponent<Rigidbody>();
    bead->transform().setParent(bowl(), true);
    obj1.reset(bead);
    count += 1;
    if (AudioSource* sound = diamondS.get(); sound && !sound->isPlaying())
        sound->play();
    Haptics::light();
}

// The 100 beads are in: the bottle leaves and the step returns.
void drag_shishiDiy::finishPouring() {
    // The lines below still use this object, so they rely on destroy taking effect only after the
    // method has returned.
    destroy(this);
    tween::moveLocal(transform(), {0.6f, 2.6f, 60}, 0.5f);
    TweenPreset::pauseOn(gameObject(), "scale_it");
    if (AudioSource* sound = diamondS.get())
        sound->stop();
    if (DiyScene* controller = diyS.get())
        tools::callByName(controller->gameObject(), "move_came2");
    else
        log::warning("drag_shishiDiy: no DIY controller to return the step to");
    if (auto* constraint = getComponent<PositionConstraint>())
        constraint->setEnabled(false);
}

SL_REGISTER(drag_shishiDiy);
