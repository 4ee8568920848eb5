/*
 * Works out what a player could do on the current screen, and whether play has come to a halt.
 * findAffordances() gathers UI controls, objects with colliders and hinted objects, and aim()
 * gives each a name and a screen point; those lacking either are left out. Controls and collider
 * objects must also be what a finger would hit at that point. isStuck() combines this list with
 * pendingWork() and the end panel check. Nothing is kept here between calls, so results describe
 * the moment of the call.
 */
#include "platform/harness/affordances.h"

#include <algorithm>

#include "platform/ads/ads_system.h"
#include "platform/core/engine.h"
#include "platform/harness/play.h"
#include "platform/input/gestures/finger_drag.h"
#include "platform/input/gestures/finger_events.h"
#include "platform/input/gestures/rotary_dial.h"
#include "platform/input/hint.h"
#include "platform/input/pointer_pick.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_events.h"

namespace sl {
namespace {

bool usable(const Component& c) {
    return !c.isRemoved() && c.isActiveAndEnabled();
}

bool underCanvas(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>())
            return true;
    }
    return false;
}

enum class PointerUse { None, Press, Drag };

// How a finger landing on this object's collider is answered.
PointerUse pointerUseOf(const GameObject& o) {
    PointerUse use = PointerUse::None;
    for (const auto& c : o.components()) {
        // Any usable script counts, whether or not its class handles the mouse.
        if (usable(*c) && (c->classInfo().handlesMouse || c->classInfo().isScript))
            use = PointerUse::Press;
    }
    // Finger gestures answer a finger on their object's collider or a child's.
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (!usable(*c))
                continue;
            const Component* p = c.get();
            // A drag gesture wins at once over any press found so far: a FingerDownEvent here with
            // a FingerDrag on the parent gives Drag.
            if (dynamic_cast<const FingerDrag*>(p) || dynamic_cast<const RotaryDial*>(p))
                return PointerUse::Drag;
            if (dynamic_cast<const FingerDownEvent*>(p) || dynamic_cast<const FingerUpEvent*>(p))
                use = PointerUse::Press;
        }
    }
    return use;
}

// True for the object itself, an ancestor or a descendant; two siblings under one parent are
// separate.
bool sameHierarchy(const GameObject& a, const GameObject& b) {
    return &a == &b || a.transform().isChildOf(b.transform()) ||
           b.transform().isChildOf(a.transform());
}

// The aim point of a nameable object, when a finger can land there.
bool aim(Play& play, GameObject& o, ActionTarget& out) {
    // The point is looked up by name, so a name that leads back to this object must come first.
    // out.kind is left to the caller, and out is complete only when true is returned.
    out.name = scriptNameOf(play.engine(), o);
    if (out.name.empty())
        return false;
    try {
        out.point = play.screenPointOf(out.name);
    } catch (const HarnessError&) {
        return false;
    }
    out.object = &o;
    return true;
}

// Every active object carrying an enabled collider, 3D or 2D, once each.
std::vector<GameObject*> objectsWithColliders(Engine& engine) {
    std::vector<GameObject*> out;
    auto add = [&](const Component& c) {
        if (usable(c) && std::find(out.begin(), out.end(), &c.gameObject()) == out.end())
            out.push_back(&c.gameObject());
    };
    for (const Collider* c : engine.findObjectsOfType<Collider>())
        add(*c);
    for (const Collider2D* c : engine.findObjectsOfType<Collider2D>())
        add(*c);
    return out;
}

// The first match wins: consent dialog, then card, then rate popup. Without an ads system or a
// simulated screen there is no advert.
AdvertDialog advertOnScreen(Engine& engine) {
    ads::AdsSystem* system = engine.system<ads::AdsSystem>();
    ads::SimulatedAdScreen* screen = system ? system->simulatedScreen() : nullptr;
    if (!screen)
        return AdvertDialog::None;
    if (screen->view().consentDialogVisible)
        return AdvertDialog::Consent;
    if (screen->cardShowing())
        return AdvertDialog::Card;
    if (screen->view().ratePopupVisible)
        return AdvertDialog::RatePopup;
    return AdvertDialog::None;
}

}  // namespace

const char* targetKindName(TargetKind kind) {
    switch (kind) {
        case TargetKind::Control:
            return "control";
        case TargetKind::Pressable:
            return "pressable";
        case TargetKind::Draggable:
            return "draggable";
        case TargetKind::Hinted:
            return "hinted";
    }
    return "?";
}

// Returns the shortest path, built from the object upward, that the engine resolves back to this
// very object. For a root Menu with a child Play it tries Play, then Menu/Play, then /Menu/Play.
// Empty means none does, for example when a namesake at the same path is found first.
std::string scriptNameOf(const Engine& engine, const GameObject& object) {
    std::string path;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const std::string& name = t->gameObject().name();
        // A script word cannot hold a quote, and a slash would read as a path.
        if (name.empty() || name.find_first_of("\"/") != std::string::npos)
            return {};
        path = path.empty() ? name : name + "/" + path;
        if (engine.find(path) == &object)
            return path;
    }
    if (engine.find("/" + path) == &object)
        return "/" + path;
    return {};
}

Affordances findAffordances(Play& play) {
    Engine& engine = play.engine();
    Affordances a;
    a.advert = advertOnScreen(engine);

    for (const auto& o : engine.liveObjects()) {
        if (!o || o->isDestroyed() || !o->activeInHierarchy() || !underCanvas(*o) ||
            !ui::handlesPointer(*o, /*interactableOnly=*/true))
            continue;
        ActionTarget t;
        t.kind = TargetKind::Control;
        // controlAt() must return this very control, so one covered by another at its aim point is
        // left out.
        if (aim(play, *o, t) && ui::controlAt(t.point) == o.get())
            a.targets.push_back(std::move(t));
    }

    for (GameObject* o : objectsWithColliders(engine)) {
        PointerUse use = pointerUseOf(*o);
        if (use == PointerUse::None)
            continue;
        ActionTarget t;
        t.kind = use == PointerUse::Drag ? TargetKind::Draggable : TargetKind::Pressable;
        if (!aim(play, *o, t))
            continue;
        GameObject* hit = pickObjectAt(t.point);
        // A hit on a descendant counts too; anything else in front rules the object out.
        if (hit && (hit == o || hit->transform().isChildOf(o->transform())))
            a.targets.push_back(std::move(t));
    }

    for (const Hint* h : engine.findObjectsOfType<Hint>()) {
        // The hint and the object it points at are checked separately. No hit test follows, so a
        // covered object is still listed.
        if (!usable(*h) || !h->hinted().activeInHierarchy())
            continue;
        ActionTarget t;
        t.kind = TargetKind::Hinted;
        if (!aim(play, h->hinted(), t))
            continue;
        GameObject* drop = h->dropOn.get();
        // A hint without a drop object is kept with a null dropOn, but one whose drop object is
        // inactive or has no usable name is skipped whole.
        if (drop && (!drop->activeInHierarchy() || scriptNameOf(engine, *drop).empty()))
            continue;
        t.dropOn = drop;
        a.targets.push_back(std::move(t));
    }
    return a;
}

// Any object with a usable collider that aim() accepts qualifies, even if it answers no finger
// itself. The dragged object's ancestors and descendants are excluded, and what lies in front is
// not tested.
std::vector<ActionTarget> dropTargets(Play& play, const GameObject& dragged) {
    std::vector<ActionTarget> out;
    for (GameObject* o : objectsWithColliders(play.engine())) {
        if (sameHierarchy(*o, dragged))
            continue;
        ActionTarget t;
        if (aim(play, *o, t))
            out.push_back(std::move(t));
    }
    return out;
}

std::string PendingWork::describe() const {
    std::string s;
    // Zero counts are skipped, so one routine and three tweens read 1 routine, 3 tweens.
    auto part = [&](int n, const char* one, const char* many) {
        if (n == 0)
            return;
        s += (s.empty() ? "" : ", ") + std::to_string(n) + " " + (n == 1 ? one : many);
    };
    part(routines, "routine", "routines");
    part(calls, "delayed call", "delayed calls");
    part(tweens, "tween", "tweens");
    part(movingBodies, "moving body", "moving bodies");
    return s.empty() ? "nothing" : s;
}

PendingWork pendingWork(Engine& engine) {
    PendingWork w;
    w.routines = engine.routines().pendingCount();
    w.calls = engine.invokes().pendingCount();
    if (auto* tweens = engine.system<TweenSystem>())
        w.tweens = tweens->store().runningCount();
    // Both physics worlds add to the same count, and a system the engine does not have adds
    // nothing.
    if (auto* physics = engine.system<PhysicsWorld>())
        w.movingBodies += physics->awakeBodyCount();
    if (auto* physics2d = engine.system<Physics2DWorld>())
        w.movingBodies += physics2d->awakeBodyCount();
    return w;
}

bool endPanelShown(const Engine& engine) {
    return engine.find("EndPanel") != nullptr;
}

// why is set only when the result is true. Pending work counts as not stuck, because a running
// routine or tween may still bring up something to act on.
bool isStuck(Play& play, std::string& why) {
    Engine& engine = play.engine();
    if (endPanelShown(engine) || findAffordances(play).any())
        return false;
    PendingWork work = pendingWork(engine);
    if (work.any())
        return false;
    why = "nothing but the back key can be acted on in scene \"" +
          engine.scenes().activeName() + "\" and nothing is pending";
    return true;
}

}  // namespace sl
