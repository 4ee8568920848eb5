// The engine's input system. In the input phase of each frame it turns the
// device queue into this frame's InputState, lists the fingers for the
// gesture components, and delivers pointer events (OnMouseDown, OnMouseDrag,
// OnMouseUp) to the object whose collider is under the mouse.
//
// Pointer events follow mouse button 0, which the first finger also drives
// (see input_state.h): on the frame it goes down, the main camera's ray
// through the mouse picks the first collider hit and that object's enabled
// components get OnMouseDown; on each later frame it stays down they get
// OnMouseDrag, wherever the pointer is; on the frame it goes up they get
// OnMouseUp, even when released over something else. A cancelled pointer
// (see input_state.h) still sends OnMouseUp to the world object, so what it
// held lets go, but clicks no interface control.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/finger.h"
#include "platform/input/input_device.h"
#include "platform/input/input_state.h"

namespace sl {

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);

    void onPhase(FramePhase phase) override;

    InputDevice& device() { return device_; }
    InputState& state() { return state_; }
    const InputState& state() const { return state_; }
    const std::vector<Finger>& fingers() const { return fingers_; }
    const Finger* finger(int id) const;

    // The object the pointer went down on and that gets drag and up events.
    GameObject* pointerTarget() const { return pointerTarget_.get(); }

    // The UI's current selection; the UI layer sets it.
    GameObject* currentSelected() const { return currentSelected_.get(); }
    void setCurrentSelected(GameObject* object) { currentSelected_.reset(object); }

    // Something drawn above the game (a modal advert dialog) that may take
    // the back key: called when a press of KeyCode::Escape comes from the
    // device; when it returns true that press, and its release, never reach
    // the game's keys.
    using BackKeyTaker = std::function<bool()>;
    void setBackKeyTaker(BackKeyTaker taker) { backKeyTaker_ = std::move(taker); }

    // "Mouse X", "Mouse Y" (pointer movement this frame, in pixels times the
    // setting input.mouse_axis_scale, 0.1 by default) and "Mouse ScrollWheel"
    // (always 0 for now). An unknown name logs an error once and reads 0.
    float axis(std::string_view name);

private:
    void offerBackKey();
    void updateFingers();
    void deliverUiPointer();
    void deliverPointerEvents();
    void send(GameObject& target, const char* callback, void (Component::*fn)());

    Engine& engine_;
    InputDevice device_;
    InputState state_;
    std::vector<Finger> fingers_;
    std::map<int, Ref<GameObject>> fingerDownObjects_;
    Vec2 mouseStart_;
    Ref<GameObject> pointerTarget_;
    Ref<GameObject> currentSelected_;
    BackKeyTaker backKeyTaker_;
    int takenBackKeyReleases_ = 0;  // releases of taken presses still to drop
    float mouseAxisScale_ = 0.1f;
    std::vector<std::string> reportedAxes_;
};

// The input system of the current engine.
InputSystem& inputSystem();
InputSystem& inputSystem(Engine& engine);

}  // namespace sl
