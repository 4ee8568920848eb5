/*
 * Turns pointer input into control state and binding calls. Buttons and toggles act directly in
 * their pointer methods, while a slider's clicks and drags both go through followPoint() down to
 * setValue(), the one place that notifies; its Update() then copies the value to the fill and
 * handle anchors. EventTrigger polls each frame instead, reading the UI's pressed object under a
 * canvas and the fingers outside one. State is stored before bindings run, so a binding reads the
 * new value.
 */
#include "platform/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/gestures/finger_events.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_pick.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_system.h"

namespace sl {

void Selectable::describe(ClassBuilder<Selectable>& c) {
    SL_BIND(c, interactable);
}

void Button::describe(ClassBuilder<Button>& c) {
    c.inherit<Selectable>();
    SL_BIND(c, onClick);
    SL_BIND(c, onPress);
    SL_BIND(c, onRelease);
}

void Button::pointerDown() {
    if (!isUsable())
        return;
    held_ = true;
    invokeBindings(onPress);
}

void Button::pointerUp() {
    // A hold that began while usable always ends, so nothing stays held.
    if (!held_)
        return;
    held_ = false;
    invokeBindings(onRelease);
}

void Button::pointerClick(const Vec2*) {
    if (isUsable())
        invokeBindings(onClick);
}

void Toggle::describe(ClassBuilder<Toggle>& c) {
    c.inherit<Selectable>();
    // Bound straight to the member, so loading a state from data does not go through setIsOn() and
    // calls no binding.
    c.field("isOn", &Toggle::isOn_);
    SL_BIND(c, onValueChanged);
}

void Toggle::setIsOn(bool on) {
    // Setting the current state again stops here, which also ends the recursion when a binding
    // sets the toggle to the value it was just told.
    if (on == isOn_)
        return;
    isOn_ = on;
    invokeBindings(onValueChanged, Value{on});
}

void Toggle::pointerClick(const Vec2*) {
    if (isUsable())
        setIsOn(!isOn_);
}

void Slider::describe(ClassBuilder<Slider>& c) {
    c.inherit<Selectable>();
    SL_BIND(c, minValue);
    SL_BIND(c, maxValue);
    SL_BIND(c, wholeNumbers);
    SL_BIND(c, vertical);
    c.field("value", &Slider::value_);
    SL_BIND(c, onValueChanged);
    SL_BIND(c, fillRect);
    SL_BIND(c, handleRect);
}

void Slider::OnEnable() {
    // Data fills value_ directly, so it is brought into range here, without notifying, before it
    // is first shown.
    value_ = constrain(value_);
    showValue();
}

void Slider::Update() {
    const InputState& input = inputSystem(gameObject().engine()).state();
    // The frame of the press itself is skipped, so dragging starts on the next one. Checking the
    // button as well as held_ stops the drag as soon as the button is up.
    if (held_ && isUsable() && input.mouseButton(0) && !input.mouseButtonDown(0))
        followPoint(input.mousePosition());
    showValue();
}

void Slider::showValue() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Only the far end moves: with anchorMin.x at 0.2 and t at 0.5, anchorMax.x becomes 0.2 +
        // 0.8 * 0.5 = 0.6.
        if (vertical)
            fill->anchorMax.y = fill->anchorMin.y + (1 - fill->anchorMin.y) * t;
        else
            fill->anchorMax.x = fill->anchorMin.x + (1 - fill->anchorMin.x) * t;
    }
    if (RectTransform* handle = handleRect.get()) {
        if (vertical)
            handle->anchorMin.y = handle->anchorMax.y = t;
        else
            handle->anchorMin.x = handle->anchorMax.x = t;
    }
}

float Slider::constrain(float v) const {
    // std::clamp needs ordered bounds, and minValue may be the larger one for a reversed slider.
    // NaN becomes the lower bound, as clamping would let it through.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    // Compares after constraining, so with wholeNumbers a move from 3 to 3.2 rounds back to 3 and
    // notifies nobody.
    const float next = constrain(v);
    if (next == value_)
        return;
    value_ = next;
    invokeBindings(onValueChanged, Value{value_});
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7 gives
    // -3 / -10 = 0.3.
    if (maxValue == minValue)
        return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * clamp01(t));
}

void Slider::pointerClick(const Vec2* point) {
    if (!isUsable() || !point)
        return;
    followPoint(*point);
}

void Slider::followPoint(Vec2 point) {
    const Vec2* at = &point;
    const Rect r = ui::screenRectOf(gameObject());
    // A bar from x 100 to 300 touched at 250 gives 0.75. Points beyond the bar are clamped in
    // setNormalizedValue(), and the tiny minimum size avoids dividing by zero.
    const float t = vertical ? (at->y - r.min.y) / std::max(r.size().y, 1e-6f)
                             : (at->x - r.min.x) / std::max(r.size().x, 1e-6f);
    setNormalizedValue(t);
}

void EventTrigger::describe(ClassBuilder<EventTrigger>& c) {
    SL_BIND(c, onPointerDown);
    SL_BIND(c, onPointerUp);
    SL_BIND(c, onPointerClick);
    SL_BIND(c, onPointerHold);
    SL_BIND(c, holdOnlyWhenMoving);
}

bool EventTrigger::underCanvas() const {
    // Begins at the object itself, so a canvas on the same object counts.
    for (const Transform* t = &gameObject().transform(); t; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>())
            return true;
    }
    return false;
}

void EventTrigger::Update() {
    if (!underCanvas()) {
        updateInWorld();
        return;
    }
    UiSystem* ui = uiSystem();
    // Under a canvas only the hold is handled here, and only for the object the UI records as
    // pressed.
    if (!ui || ui->pressed.get() != &gameObject() || onPointerHold.empty())
        return;
    const InputState& input = inputSystem(gameObject().engine()).state();
    if (input.mouseButton(0) && !input.mouseButtonDown(0) &&
        (!holdOnlyWhenMoving || input.mouseDelta() != Vec2{}))
        invokeBindings(onPointerHold);
}

void EventTrigger::updateInWorld() {
    // A copy: a binding may load a scene or change the fingers' owner.
    std::vector<Finger> fingers = inputSystem(gameObject().engine()).fingers();
    for (const Finger& f : fingers) {
        if (!f.landedOn(gameObject()))
            continue;
        if (f.began()) {
            invokeBindings(onPointerDown);
        } else if (f.lifted()) {
            invokeBindings(onPointerUp);
            // Picks again at the lift position, because the finger may have slid off since
            // landing. A hit on a child counts as this object, and the click follows the up.
            GameObject* over = pickObjectAt(f.position);
            if (over && (over == &gameObject() || over->transform().isChildOf(transform())))
                invokeBindings(onPointerClick);
        }
    }
    if (!onPointerHold.empty() && fingerHolds(gameObject(), holdOnlyWhenMoving))
        invokeBindings(onPointerHold);
}

SL_REGISTER(Button);
SL_REGISTER(Toggle);
SL_REGISTER(Slider);
SL_REGISTER(EventTrigger);

}  // namespace sl
