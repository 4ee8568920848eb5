// The one finger a gesture follows: claimed when it touches down (on the
// object, or anywhere), followed while it stays, let go when it lifts or is
// gone. Shared by the drag and dial gestures so they take and lose fingers
// by the same rules.
#pragma once

#include "platform/input/finger.h"
#include "platform/input/input_system.h"

namespace sl {

class FingerClaim {
public:
    bool held() const { return id_ != kNone; }
    void release() { id_ = kNone; }

    // Claims the first finger that began this frame, on `object` when
    // onObjectOnly; the claimed finger, or null.
    const Finger* claimNew(const InputSystem& input, const GameObject& object, bool onObjectOnly) {
        for (const Finger& f : input.fingers()) {
            if (f.began() && (!onObjectOnly || f.landedOn(object))) {
                id_ = f.id;
                return &f;
            }
        }
        return nullptr;
    }

    // The claimed finger this frame; null (and released) once it is gone.
    const Finger* current(const InputSystem& input) {
        const Finger* f = input.finger(id_);
        if (!f)
            release();
        return f;
    }

    // Lets go of a finger that lifted this frame, after its last move.
    void releaseIfLifted(const Finger& f) {
        if (f.lifted())
            release();
    }

private:
    static constexpr int kNone = -1000;
    int id_ = kNone;
};

}  // namespace sl
