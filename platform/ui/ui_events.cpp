/*
 * Finds the control under a screen point and delivers press, release and click to it. frameOf
 * turns nested layouts into screen rectangles, raycastAt picks the top-most graphic by them, and
 * handlerFor climbs from there to an object that handles the pointer. dispatch then calls that
 * object's components. Between pointerDown and pointerUp the held handler lives in
 * UiSystem::pressed, which release clears; a click follows only after the release.
 */
#include "platform/ui/ui_events.h"

#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace sl::ui {
namespace {

// An element's own rectangle (`local`, around its pivot) and the mapping of
// that frame to screen pixels: screen = offset + scale * local point.
struct Frame {
    Vec2 offset{};
    Vec2 scale{1, 1};
    Rect local;
};

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Recurses up to the root canvas and builds each frame from its parent's; without a root canvas
// above, the result is nullopt. On an 800x600 screen with scale factor 2 the canvas is 400x300
// units. A default 100x100 child has its pivot at (200, 150), so its offset is (400, 300) and it
// covers pixels (300, 200) to (500, 400).
std::optional<Frame> frameOf(const GameObject& g) {
    const Canvas* canvas = g.getComponent<Canvas>();
    if (canvas && canvas->isRootCanvas()) {
        const float s = canvas->scaleFactor();
        const Vec2 screen = screenSize();
        return Frame{{0, 0}, {s, s}, {{0, 0}, {screen.x / s, screen.y / s}}};
    }
    const Transform* parent = g.transform().parent();
    if (!parent)
        return std::nullopt;
    std::optional<Frame> p = frameOf(parent->gameObject());
    if (!p)
        return std::nullopt;
    RectTransform fill;  // no layout of its own: fill the parent
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.sizeDelta = {0, 0};
    const RectTransform* rt = g.getComponent<RectTransform>();
    if (!rt)
        rt = &fill;
    const Vec2 parentSize = p->local.size();
    const Vec2 anchorLo = p->local.min + mul(rt->anchorMin, parentSize);
    const Vec2 anchorHi = p->local.min + mul(rt->anchorMax, parentSize);
    // sizeDelta adds to the anchored span: with equal anchors it is the whole size, with stretched
    // anchors a difference from the parent's share.
    const Vec2 size = (anchorHi - anchorLo) + rt->sizeDelta;
    // The Transform's local x and y move the element on top of its layout,
    // so scripts that tween a UI element's position move it on screen.
    const Vec3 moved = g.transform().localPosition();
    const Vec2 pivotPoint = anchorLo + mul(anchorHi - anchorLo, rt->pivot) + rt->anchoredPosition +
                            Vec2{moved.x, moved.y};
    const Vec3 s = g.transform().localScale();
    Frame f;
    f.offset = p->offset + mul(p->scale, pivotPoint);
    // Scales multiply down the tree, so a zero scale on a parent leaves its descendants without
    // area too.
    f.scale = mul(p->scale, {s.x, s.y});
    // The pivot is the local origin, which makes scaling work around it: pivot (0, 1) and size
    // 100x40 give (0, -40) to (100, 0).
    f.local.min = mul(rt->pivot, size) * -1.0f;
    f.local.max = mul(Vec2{1, 1} - rt->pivot, size);
    return f;
}

// Stops at a nested canvas as well as a root one, so a nested canvas supplies its own sort order
// and enabled state to raycastAt.
const Canvas* nearestCanvas(const GameObject& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        if (const Canvas* c = t->gameObject().getComponent<Canvas>())
            return c;
    }
    return nullptr;
}

// Position in drawing order: scene (persistent objects last), then the
// sibling index of each ancestor from the root down.
std::vector<int> hierarchyOrder(const GameObject& g) {
    // Vectors compare element by element, so {0, 2, 0} comes after {0, 1, 5}. A parent's path is a
    // prefix of its child's and therefore sorts first, which lets the child win the hit.
    std::vector<int> path;
    for (const Transform* t = &g.transform(); t; t = t->parent())
        path.insert(path.begin(), t->gameObject().rootIndex());
    const SceneInfo* scene = g.scene();
    path.insert(path.begin(), scene && scene->persistent ? 1 : 0);
    return path;
}

GameObject* handlerFor(GameObject& g) {
    for (Transform* t = &g.transform(); t; t = t->parent()) {
        if (handlesPointer(t->gameObject()))
            return &t->gameObject();
    }
    return nullptr;
}

bool reachable(const GameObject& g) {
    if (g.isDestroyed() || !g.activeInHierarchy())
        return false;
    // An element without a root canvas above it has an empty rectangle and fails here as well.
    return screenRectOf(g).area() > 0;
}

enum class Phase { Down, Up, Click };

void dispatch(GameObject& handler, Phase phase, const Vec2* point) {
    Engine& engine = handler.engine();
    const char* method = phase == Phase::Down ? "OnPointerDown"
                         : phase == Phase::Up ? "OnPointerUp"
                                              : "OnPointerClick";
    // Copied because a handler may add or remove components while the loop runs.
    std::vector<std::shared_ptr<Component>> components = handler.components();
    for (const auto& c : components) {
        // Checked at each step, since an earlier component's handler may have removed or disabled
        // this one.
        if (c->isRemoved() || !c->isActiveAndEnabled())
            continue;
        // The first matching branch takes the component, so a Selectable is not also called by
        // method name.
        if (auto* s = dynamic_cast<Selectable*>(c.get())) {
            engine.guarded(*s, method, [&] {
                if (phase == Phase::Down)
                    s->pointerDown();
                else if (phase == Phase::Up)
                    s->pointerUp();
                else
                    s->pointerClick(point);
            });
        } else if (auto* t = dynamic_cast<EventTrigger*>(c.get())) {
            invokeBindings(phase == Phase::Down ? t->onPointerDown
                           : phase == Phase::Up ? t->onPointerUp
                                                : t->onPointerClick);
        } else if (c->classInfo().findMethod(method)) {
            engine.callMethod(*c, method, Value{});
        }
    }
}

}  // namespace

bool handlesPointer(const GameObject& g, bool interactableOnly) {
    for (const auto& c : g.components()) {
        // A disabled control handles nothing: the event goes on up.
        if (c->isRemoved() || !c->isActiveAndEnabled())
            continue;
        if (auto* s = dynamic_cast<const Selectable*>(c.get())) {
            if (!interactableOnly || s->interactable)
                return true;
            // Only this component is passed over; another one on the same object can still make it
            // a handler.
            continue;
        }
        if (dynamic_cast<const EventTrigger*>(c.get()))
            return true;
        const ClassInfo& info = c->classInfo();
        // One of the three methods is enough: a script with only OnPointerClick also receives the
        // press, and keeps it from objects above.
        if (info.findMethod("OnPointerDown") || info.findMethod("OnPointerUp") ||
            info.findMethod("OnPointerClick"))
            return true;
    }
    return false;
}

Rect screenRectOf(const GameObject& element) {
    std::optional<Frame> f = frameOf(element);
    if (!f)
        return {};
    const Vec2 a = f->offset + mul(f->scale, f->local.min);
    const Vec2 b = f->offset + mul(f->scale, f->local.max);
    // A negative scale swaps the corners; sorting them keeps contains() and area() meaningful.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Vec2 screenCenterOf(const GameObject& element) {
    return screenRectOf(element).center();
}

GameObject* raycastAt(Vec2 point) {
    Engine* engine = Engine::currentOrNull();
    if (!engine)
        return nullptr;
    GameObject* best = nullptr;
    int bestSort = 0;
    std::vector<int> bestOrder;
    for (const auto& o : engine->liveObjects()) {
        if (!o || o->isDestroyed() || !o->activeInHierarchy())
            continue;
        const Graphic* graphic = o->getComponent<Graphic>();
        if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled())
            continue;
        const Canvas* canvas = nearestCanvas(*o);
        if (!canvas || !canvas->isActiveAndEnabled())
            continue;
        const Rect r = screenRectOf(*o);
        if (r.area() <= 0 || !r.contains(point))
            continue;
        std::vector<int> order = hierarchyOrder(*o);
        // Hierarchy order counts only between equal sort orders. The scan itself follows no
        // drawing order, so each candidate is compared with the best so far.
        if (!best || canvas->sortOrder > bestSort ||
            (canvas->sortOrder == bestSort && order > bestOrder)) {
            best = o.get();
            bestSort = canvas->sortOrder;
            bestOrder = std::move(order);
        }
    }
    return best;
}

bool isPointerOverUi(Vec2 point) {
    return raycastAt(point) != nullptr;
}

GameObject* controlAt(Vec2 point) {
    GameObject* hit = raycastAt(point);
    return hit ? handlerFor(*hit) : nullptr;
}

bool press(GameObject& control) {
    GameObject* handler = reachable(control) ? handlerFor(control) : nullptr;
    if (!handler)
        return false;
    // Stored before the dispatch, so handler code run by the press already finds it set.
    if (UiSystem* ui = uiSystem())
        ui->pressed = handler;
    dispatch(*handler, Phase::Down, nullptr);
    return true;
}

bool release(GameObject& control) {
    UiSystem* ui = uiSystem();
    GameObject* handler = handlerFor(control);
    if (!handler && ui && ui->pressed.get() == &control)
        handler = &control;  // hidden while held: its enabled parts still hear it
    // Visibility is not tested, unlike in press: a control may shrink to nothing while held and
    // still needs its release.
    if (!handler || handler->isDestroyed())
        return false;
    // Cleared before the dispatch, and only for the held handler; releasing another control leaves
    // the pointer's press in place.
    if (ui && ui->pressed.get() == handler)
        ui->pressed.reset();
    dispatch(*handler, Phase::Up, nullptr);
    return true;
}

bool click(GameObject& control) {
    if (!press(control))
        return false;
    GameObject* handler = handlerFor(control);
    release(*handler);
    // The press or release handlers may have hidden or destroyed the control, in which case no
    // click follows.
    if (reachable(*handler))
        dispatch(*handler, Phase::Click, nullptr);
    return true;
}

bool pointerDown(Vec2 point) {
    GameObject* hit = raycastAt(point);
    if (!hit)
        return false;
    if (GameObject* handler = handlerFor(*hit))
        press(*handler);
    // True even when no handler was found or the press was refused: the graphic alone takes the
    // pointer.
    return true;
}

bool pointerUp(Vec2 point) {
    UiSystem* ui = uiSystem();
    GameObject* pressed = ui ? ui->pressed.get() : nullptr;
    // Covers a press that landed on a graphic without a handler, or on no interface at all.
    if (!pressed)
        return isPointerOverUi(point);
    release(*pressed);
    // Hit-tested after the release, so changes made by its handlers count. Sliding off the control
    // before letting go releases it without a click.
    if (controlAt(point) == pressed && reachable(*pressed))
        dispatch(*pressed, Phase::Click, &point);
    return true;
}

bool pointerCancel() {
    UiSystem* ui = uiSystem();
    GameObject* pressed = ui ? ui->pressed.get() : nullptr;
    if (!pressed)
        return false;
    release(*pressed);
    return true;
}

bool clickAt(Vec2 point) {
    // The press gives the answer, as its handlers may change what lies under the point before
    // pointerUp.
    const bool taken = pointerDown(point);
    pointerUp(point);
    return taken;
}

}  // namespace sl::ui
