// The needles' triggers, one family: needle_1_col (the face powder's
// needle, sound "hit_s", class-wide `count`) and needle_2_col (the
// blusher's needle, sound "hit_s2", class-wide `count2`). A piece tagged
// "facep" that the needle touches is knocked off: it falls under gravity,
// is re-tagged "slime_p" (so it counts once), goes under "bowl", is pushed
// along world right (50), and the needle's counter rises with a sound and
// a light haptic pulse. The controller watches the counter and ends the
// step.
//
// Decisions a reader may question:
// - The controller's end test is "the counter has reached the threshold"
//   (reached()), never "equals": several pieces can enter in one physics
//   step and jump over an exact value.
// - The counters are class-wide and kept across scenes; the controller
//   zeroes or restarts them when its step begins or ends.
// - A piece without a rigid body is still counted and moved under "bowl".
#pragma once

#include "platform/physics/collider.h"
#include "platform/script.h"

class NeedleCollider : public sl::Script {
public:
    void OnTriggerEnter(sl::Collider* other) override;

protected:
    NeedleCollider(sl::ClassWide<int>& counter, const char* sound)
        : counter_(counter), sound_(sound) {}

private:
    sl::ClassWide<int>& counter_;
    const char* sound_;
};

class needle_1_col : public NeedleCollider {
public:
    static void describe(sl::ClassBuilder<needle_1_col>&) {}
    static inline sl::ClassWide<int> count{"needle_1_col.count", 0};
    static bool reached(int threshold) { return count >= threshold; }
    needle_1_col() : NeedleCollider(count, "hit_s") {}
};

class needle_2_col : public NeedleCollider {
public:
    static void describe(sl::ClassBuilder<needle_2_col>&) {}
    static inline sl::ClassWide<int> count2{"needle_2_col.count2", 0};
    static bool reached(int threshold) { return count2 >= threshold; }
    needle_2_col() : NeedleCollider(count2, "hit_s2") {}
};
