// Pressing a slime to pull a strand out of it.
//
// RayCastingSlime: a press on a mesh collider shows the strand at the touch
// point, and it grows upward while the finger rises; on release it shrinks
// away in 0.25 s and is put back. A new press kills a shrink still running,
// so its completion cannot hide the strand of the new press.
//
// RayCastingSlimeDis: the richer stretch: the strand is attached at the
// touch point and dragged by drag_new, the slime's material waves while
// stretching, and the pressed mesh collider is switched off so that the
// drag is not caught by it. On release every collider it switched off is
// switched back on (the one it hit and, as the scene expects, `slime`'s),
// and the hint "indication" is hidden; a scene without one is reported,
// but a release after the first finds it hidden already and says nothing.
#pragma once

#include "platform/physics/collider.h"
#include "platform/script.h"
#include "platform/tween/tween.h"

class RayCastingSlime : public sl::Script {
public:
    static void describe(sl::ClassBuilder<RayCastingSlime>& c);

    sl::Ref<sl::GameObject> strecth;    // the strand
    sl::Ref<sl::GameObject> initPoint;  // anchor moved to the touched point
    float prePosY = 0;
    bool isStretching = false;

    void Update() override;

    static constexpr float kRestLocalY = -12.4f;

private:
    sl::Tween shrink_;
};

class RayCastingSlimeDis : public sl::Script {
public:
    static void describe(sl::ClassBuilder<RayCastingSlimeDis>& c);

    sl::Ref<sl::GameObject> strecth;
    sl::Ref<sl::GameObject> initPoint;
    float prePosY = 0;
    bool isStretching = false;
    sl::Ref<sl::GameObject> SlimeObj;  // carries the waving material
    sl::Ref<sl::GameObject> slime;     // its mesh collider is restored on release

    void Update() override;

    static constexpr float kAnchorChildLocalY = -11.9f;
    static constexpr float kRestLocalY = -13.0f;

private:
    void setWind(float strength);
    void onShrunk();
    sl::Ref<sl::MeshCollider> disabledCollider_;
    bool indicationHidden_ = false;  // the first release hid "indication"
};
