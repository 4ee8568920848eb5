// Pointer events for the user interface: which control lies under a screen
// point, and pressing, releasing and clicking controls. The input layer
// feeds pointerDown/pointerUp; test harnesses aim with screenCenterOf and
// call click directly.
//
// Hit-testing looks at every graphic with raycastTarget on an enabled
// canvas, active and with a non-empty rectangle (scale 0 leaves none). The
// top-most one under the point wins: highest canvas sort order first, then
// the latest in hierarchy order (what is drawn last). The click then goes
// to the nearest object, from the hit graphic up through its parents, that
// handles the pointer: a Button, Toggle, Slider or EventTrigger, or a script
// declaring OnPointerDown, OnPointerUp or OnPointerClick. A hit graphic with
// no handler above it (a full-screen overlay) swallows the click.
//
// Screen points are pixels, origin bottom left, y up (see canvas.h).
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace sl::ui {

// The element's rectangle on the screen in pixels; empty when it is not
// under a canvas.
Rect screenRectOf(const GameObject& element);
Vec2 screenCenterOf(const GameObject& element);

// The object of the top-most raycast graphic under the point, or nullptr.
GameObject* raycastAt(Vec2 screenPoint);
// True when the point lies on some raycast graphic, so it is not for the
// scene behind the interface.
bool isPointerOverUi(Vec2 screenPoint);
// The object that would handle a click at the point, or nullptr when
// nothing is there or what lies on top does not handle clicks.
GameObject* controlAt(Vec2 screenPoint);

// Whether the element itself handles the pointer (see above); with
// interactableOnly, a control switched to not interactable does not count.
bool handlesPointer(const GameObject& element, bool interactableOnly = false);

// Direct events on a control (or the handler above it). They return false
// and do nothing when the control is hidden or has no area; an
// interactable-off control accepts them without acting. click is a press,
// a release and a click, as a tap on the screen is.
bool press(GameObject& control);
bool release(GameObject& control);
bool click(GameObject& control);

// The pointer as the input layer sees it. pointerDown presses what is under
// the point and returns whether the interface took the pointer; pointerUp
// releases what was pressed and clicks it when the pointer is still over it.
bool pointerDown(Vec2 screenPoint);
bool pointerUp(Vec2 screenPoint);
// The pointer gave up (the window lost focus, a finger left sideways): what
// was pressed is released, and nothing is clicked. False when nothing was
// pressed.
bool pointerCancel();
// pointerDown then pointerUp at the same point.
bool clickAt(Vec2 screenPoint);

}  // namespace sl::ui
