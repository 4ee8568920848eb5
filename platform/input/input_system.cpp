/*
 * Runs the input phase as a fixed chain: queued back key events are offered first, the queue then
 * goes into state_, the finger list is rebuilt from state_, and pointer events go to the interface
 * and after it to world objects. Handlers called at the end therefore find state() and fingers()
 * already current for the frame. What a press landed on is kept between frames, in
 * fingerDownObjects_ and pointerTarget_, so later phases do not pick again.
 */
#include "platform/input/input_system.h"

#include "platform/ui/ui_events.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/pointer_pick.h"

namespace sl {

static const bool registered =
    registerSystem(typeid(InputSystem), [](Engine& e) { return std::make_unique<InputSystem>(e); });

bool Finger::landedOn(const GameObject& object) const {
    GameObject* o = downObject.get();
    return o && (o == &object || o->transform().isChildOf(object.transform()));
}

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    mouseAxisScale_ = engine.settings().getFloat("input.mouse_axis_scale", 0.1f);
}

InputSystem& inputSystem(Engine& engine) {
    InputSystem* s = engine.system<InputSystem>();
    if (!s)
        throw ScriptError("the engine has no input system");
    return *s;
}

InputSystem& inputSystem() {
    return inputSystem(Engine::current());
}

void InputSystem::onPhase(FramePhase phase) {
    if (phase != FramePhase::Input)
        return;
    offerBackKey();
    state_.beginFrame(device_);
    updateFingers();
    deliverUiPointer();
    deliverPointerEvents();
}

// Has to run before beginFrame, while the events are still queued. state_ still holds last frame's
// keys here, so a press that arrives while the game already holds Escape is not offered. The
// counter lets a release arrive in a later frame than its press: a taken press makes it 1, the
// matching release is dropped and makes it 0, and the next release passes through.
void InputSystem::offerBackKey() {
    auto& queue = device_.queue();
    for (auto it = queue.begin(); it != queue.end();) {
        const bool back = it->key == KeyCode::Escape;
        if (back && it->kind == DeviceEvent::Kind::KeyDown && !state_.key(KeyCode::Escape) &&
            backKeyTaker_ && backKeyTaker_()) {
            ++takenBackKeyReleases_;
            it = queue.erase(it);
        } else if (back && it->kind == DeviceEvent::Kind::KeyUp && takenBackKeyReleases_ > 0) {
            --takenBackKeyReleases_;
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
}

// A cancel also satisfies mouseButtonUp, so it is tested first; otherwise it would be delivered as
// a release.
void InputSystem::deliverUiPointer() {
    // The primary pointer (mouse button 0, which the first finger drives)
    // presses, releases and clicks the top-most control under it.
    if (state_.mouseButtonDown(0)) {
        ui::pointerDown(state_.mousePosition());
        setCurrentSelected(ui::controlAt(state_.mousePosition()));
    }
    // A cancelled pointer lets go of the control without clicking it.
    if (state_.mouseButtonCanceled(0))
        ui::pointerCancel();
    else if (state_.mouseButtonUp(0))
        ui::pointerUp(state_.mousePosition());
}

const Finger* InputSystem::finger(int id) const {
    for (const Finger& f : fingers_) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

void InputSystem::updateFingers() {
    fingers_.clear();
    auto add = [&](int id, Vec2 position, Vec2 start, Vec2 delta, TouchPhase phase) {
        Finger f;
        f.id = id;
        f.position = position;
        f.startPosition = start;
        f.delta = delta;
        f.phase = phase;
        // Picked once, on landing; later phases read the stored object even if the finger has slid
        // off it.
        if (phase == TouchPhase::Began)
            fingerDownObjects_[id].reset(pickObjectAt(position));
        f.downObject = fingerDownObjects_[id];
        fingers_.push_back(f);
    };
    for (const Touch& t : state_.touches())
        add(t.fingerId, t.position, t.startPosition, t.deltaPosition, t.phase);

    // The mouse stands in as a finger only while there are no touches, counting one in its last,
    // ended frame.
    if (state_.touches().empty()) {
        Vec2 p = state_.mousePosition();
        if (state_.realMouseButton0Down()) {
            mouseStart_ = p;
            add(Finger::kMouseId, p, p, {}, TouchPhase::Began);
        } else if (state_.realMouseButton0() || state_.realMouseButton0Up()) {
            Vec2 d = state_.mouseDelta();
            TouchPhase phase = state_.realMouseButton0Up() ? TouchPhase::Ended
                               : (d == Vec2{})             ? TouchPhase::Stationary
                                                           : TouchPhase::Moved;
            add(Finger::kMouseId, p, mouseStart_, d, phase);
        }
    }
    // Forget the landing objects of fingers that are gone.
    std::erase_if(fingerDownObjects_, [&](const auto& entry) {
        // A finger lifted this frame is still listed, so its entry lasts until the next frame.
        return std::none_of(fingers_.begin(), fingers_.end(),
                            [&](const Finger& f) { return f.id == entry.first; });
    });
}

void InputSystem::send(GameObject& target, const char* callback, void (Component::*fn)()) {
    if (target.isDestroyed() || !target.activeInHierarchy())
        return;
    // A copy: a handler may add or remove components.
    std::vector<std::shared_ptr<Component>> components = target.components();
    for (const std::shared_ptr<Component>& c : components) {
        // Checked before each call, since an earlier handler in this loop may have removed or
        // disabled the component; the copied shared_ptr keeps it alive for the check.
        if (c->isRemoved() || !c->isActiveAndEnabled())
            continue;
        engine_.guarded(*c, callback, [&] { ((*c).*fn)(); });
    }
}

void InputSystem::deliverPointerEvents() {
    if (state_.mouseButtonDown(0)) {
        pointerTarget_.reset(pickObjectAt(state_.mousePosition()));
        if (GameObject* target = pointerTarget_.get())
            send(*target, "OnMouseDown", &Component::OnMouseDown);
    } else if (state_.mouseButtonUp(0)) {
        GameObject* target = pointerTarget_.get();
        // Cleared before sending, so pointerTarget() is already null inside OnMouseUp.
        pointerTarget_.reset();
        if (target)
            send(*target, "OnMouseUp", &Component::OnMouseUp);
    } else if (state_.mouseButton(0)) {
        if (GameObject* target = pointerTarget_.get())
            send(*target, "OnMouseDrag", &Component::OnMouseDrag);
    }
}

float InputSystem::axis(std::string_view name) {
    // With the default scale of 0.1, 30 pixels to the right read as 3.
    if (name == "Mouse X")
        return state_.mouseDelta().x * mouseAxisScale_;
    if (name == "Mouse Y")
        return state_.mouseDelta().y * mouseAxisScale_;
    if (name == "Mouse ScrollWheel")
        return 0;
    if (std::find(reportedAxes_.begin(), reportedAxes_.end(), name) == reportedAxes_.end()) {
        reportedAxes_.emplace_back(name);
        log::error("Input axis \"" + std::string(name) + "\" is not set up");
    }
    return 0;
}

}  // namespace sl
