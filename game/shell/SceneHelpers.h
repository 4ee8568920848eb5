// Small reusable scene scripts of the end screens and hubs: show/hide
// helpers, animation-event relays, a trigger counter, a delayed fade-in.
#pragma once

#include "platform/script.h"

// When a 2D collider enters: disables that collider's 2D box and counts it;
// when the count before this one equals the target's child count minus 10,
// starts over and sends nextEvent to nextObj.
class CompleteCheck : public sl::Script {
public:
    static void describe(sl::ClassBuilder<CompleteCheck>& c);

    int triggeredObjs = 0;
    sl::Ref<sl::GameObject> nextObj;
    std::string nextEvent;
    sl::Ref<sl::GameObject> completeCheckGO;

    void OnTriggerEnter2D(sl::Collider2D* other) override;
};

// Called by an animation event: relays the message MethodName to Receiver.
class AnimationComplete : public sl::Script {
public:
    static void describe(sl::ClassBuilder<AnimationComplete>& c);

    sl::Ref<sl::GameObject> Receiver;
    std::string MethodName;

    void Complete();
};

// When enabled, shows SceneObj.
class enalbeScene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<enalbeScene>& c);
    sl::Ref<sl::GameObject> SceneObj;
    void OnEnable() override;
};

// A button pair that hides or shows a row of buttons.
class in_out_btn : public sl::Script {
public:
    static void describe(sl::ClassBuilder<in_out_btn>& c);
    sl::List<sl::Ref<sl::GameObject>> btns;
    sl::Ref<sl::GameObject> btn;
    void out_btn();
    void int_btn();
};

// Shows its tick while enabled.
class tarvoShowTick : public sl::Script {
public:
    static void describe(sl::ClassBuilder<tarvoShowTick>& c);
    sl::Ref<sl::GameObject> tick;
    void OnEnable() override;
    void OnDisable() override;
};

// Fades its first child's sprite in over 5 s, after 1.5 s.
class ChildFade : public sl::Script {
public:
    void Start() override;
};

// An event whose handlers only log.
class CustomEvent : public sl::Script {
public:
    static void describe(sl::ClassBuilder<CustomEvent>& c);
    void OnMouseDown() override { sl::log::info("Mouse Down"); }
    void OnMouseUp() override { sl::log::info("Mouse Up"); }
    void Complete() { sl::log::info("Complete"); }
};
