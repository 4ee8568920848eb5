// The stretching set of scenes 2 and 3 (a step of this game's own: the
// scenes leave the stretching to their data). A handle the child drags
// (FingerDrag, kept in range by PositionConstraint) pulls a slime strand,
// the line renderer `line`, which runs from the slime to the handle every
// frame. Let go, the handle springs back to where it rests and the slime
// gets a jelly poke; the first pull switches the slime's wobble on through
// the controller's active_jelly.
#pragma once

#include "platform/script.h"

namespace sl {
class LineRenderer;
}

class StretchStrand : public sl::Script {
public:
    static void describe(sl::ClassBuilder<StretchStrand>& c);

    sl::Ref<sl::GameObject> slime;       // the body the strand leaves from
    sl::Ref<sl::LineRenderer> line;      // the strand
    sl::Ref<sl::GameObject> controller;  // the object carrying scene2_s, optional
    float springTime = 0.5f;             // seconds back to rest

    void Start() override;
    void Update() override;

private:
    sl::Vec3 rest_;
    bool pulled_ = false;
};
