// A two-hand mover (on "HandL" and "HandR"): each frame, every touch that
// lands on this very hand (a ray from the main camera, up to 100 units,
// through `TouchInputMask`) moves it to the touch's world point 11 units
// from the camera while the finger moves; a touch that begins on it notes
// the offset from the hand. A touch on the other hand leaves this one.
#pragma once

#include "platform/script.h"

class MultiTouch : public sl::Script {
public:
    static void describe(sl::ClassBuilder<MultiTouch>& c);

    int TouchInputMask = -1;  // the ray's layer mask
    sl::List<sl::Ref<sl::GameObject>> touchList, touchesOld;  // kept for scene data
    sl::Vec3 screenPoint;
    sl::Vec3 offset;
    static constexpr float kDepth = 11.0f;

    void Update() override;
};
