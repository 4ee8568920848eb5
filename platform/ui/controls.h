// The controls of a canvas: buttons, toggles, sliders and event triggers.
// Each reacts to the pointer through sl::ui (ui_events.h) and calls its
// bindings from scene data.
//
// A control that is not interactable still catches the pointer (it lies on
// top) but does nothing with it.
#pragma once

#include "platform/core/class_builder.h"
#include "platform/core/script.h"
#include "platform/ui/ui_binding.h"

namespace sl {

class RectTransform;

class Selectable : public Component {
public:
    static void describe(ClassBuilder<Selectable>& c);

    bool interactable = true;
    bool isUsable() const { return interactable && isActiveAndEnabled(); }

    virtual void pointerDown() {}
    virtual void pointerUp() {}
    // A press and release on the same control; `point` is the screen point
    // when known (sliders jump to it).
    virtual void pointerClick(const Vec2* point) { (void)point; }
};

// onClick runs on a click; onPress and onRelease run when the pointer goes
// down and up on it, for buttons that act while held.
class Button : public Selectable {
public:
    static void describe(ClassBuilder<Button>& c);

    UiBindings onClick;
    UiBindings onPress;
    UiBindings onRelease;

    bool isHeld() const { return held_; }

    void pointerDown() override;
    void pointerUp() override;
    void pointerClick(const Vec2* point) override;
    void OnDisable() override { held_ = false; }

private:
    bool held_ = false;
};

// A switch: a click flips isOn and calls onValueChanged with the new state.
class Toggle : public Selectable {
public:
    static void describe(ClassBuilder<Toggle>& c);

    UiBindings onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; a change calls onValueChanged.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    void pointerClick(const Vec2* point) override;

private:
    bool isOn_ = true;
};

// A value between minValue and maxValue (rounded when wholeNumbers). A
// change calls onValueChanged with the value as a number. A click at a
// point sets the value from where it falls along the slider's rectangle,
// and so does each frame the pointer stays down after pressing on it (a
// drag along the bar). `fillRect`, when set, is stretched from the start of
// the bar to the value (its anchors' far end follows it), and `handleRect`
// is kept at the value.
class Slider : public Selectable {
public:
    static void describe(ClassBuilder<Slider>& c);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;  // bottom to top; otherwise left to right
    UiBindings onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = constrain(v); }
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void OnEnable() override;
    void OnDisable() override { held_ = false; }
    void Update() override;
    void pointerDown() override { held_ = isUsable(); }
    void pointerUp() override { held_ = false; }
    void pointerClick(const Vec2* point) override;

private:
    float constrain(float v) const;
    void followPoint(Vec2 point);
    void showValue();
    float value_ = 0;
    bool held_ = false;
};

// Pointer bindings for any element: what a hold-to-act image uses.
// onPointerHold runs on each frame after the press that the pointer stays
// down on it (only on frames the pointer moved, with holdOnlyWhenMoving).
// Under a canvas it follows the UI's press; outside any canvas it answers
// its object's collider (or a child's) as the finger gestures do: a finger
// landing on it is a down, that finger lifting (wherever it is) an up, and
// a click when it lifts over the object again. Disabled, it answers nothing.
class EventTrigger : public Script {
public:
    static void describe(ClassBuilder<EventTrigger>& c);

    UiBindings onPointerDown;
    UiBindings onPointerUp;
    UiBindings onPointerClick;
    UiBindings onPointerHold;
    bool holdOnlyWhenMoving = false;

    void Update() override;

private:
    bool underCanvas() const;
    void updateInWorld();
};

}  // namespace sl
