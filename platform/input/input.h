// What scripts read of input: this frame's mouse, touches, keys, axes,
// acceleration and the UI selection, from the current engine's input system
// (platform/input/input_system.h says how a frame's state is made).
//
// Screen points are pixels from the bottom-left corner, y up.
#pragma once

#include <string_view>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

namespace sl::Input {

inline const InputState& state() {
    return inputSystem().state();
}

// Mouse buttons: 0 left (and the first finger), 1 right, 2 middle.
inline bool getMouseButtonDown(int button) {
    return state().mouseButtonDown(button);
}
inline bool getMouseButton(int button) {
    return state().mouseButton(button);
}
inline bool getMouseButtonUp(int button) {
    return state().mouseButtonUp(button);
}
// z is always 0, so the point can go straight to Camera::screenPointToRay.
inline Vec3 mousePosition() {
    Vec2 p = state().mousePosition();
    return {p.x, p.y, 0};
}
// "Mouse X", "Mouse Y": pointer movement this frame (see InputSystem::axis).
inline float getAxis(std::string_view name) {
    return inputSystem().axis(name);
}

// Touches, in the order the fingers landed.
inline int touchCount() {
    return static_cast<int>(state().touches().size());
}
inline const std::vector<Touch>& touches() {
    return state().touches();
}
// Throws ScriptError for an index outside 0..touchCount()-1.
Touch getTouch(int index);

inline bool multiTouchEnabled() {
    return state().multiTouchEnabled;
}
inline void setMultiTouchEnabled(bool on) {
    inputSystem().state().multiTouchEnabled = on;
}
// Whether the first finger also reports as mouse button 0 (on by default).
inline bool mouseFromTouch() {
    return state().mouseFromTouch;
}
inline void setMouseFromTouch(bool on) {
    inputSystem().state().mouseFromTouch = on;
}

// The device's acceleration in g; (0, 0, 0) until a device reports one.
inline Vec3 acceleration() {
    return state().acceleration();
}

// Keys; KeyCode::Escape is the back key.
inline bool getKey(KeyCode key) {
    return state().key(key);
}
inline bool getKeyDown(KeyCode key) {
    return state().keyDown(key);
}
inline bool getKeyUp(KeyCode key) {
    return state().keyUp(key);
}

// The UI's current selection (the UI layer sets it).
inline GameObject* currentSelected() {
    return inputSystem().currentSelected();
}
inline void setCurrentSelected(GameObject* object) {
    inputSystem().setCurrentSelected(object);
}

}  // namespace sl::Input
