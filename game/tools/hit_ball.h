// The activity2 ball box: while the finger is held, a ball tagged "balls"
// under it (ray from the main camera, no limit) is pushed down into
// "bowl": re-tagged "newballs" (so it counts once), freed under gravity and
// pushed by `thrust` along world down, with the sound "diamond_s" and a
// light haptic pulse. The twelfth ball ends the step on the controller on
// "newscene_activty2" (move_came2, and its ind4 hides), once.
//
// Decisions a reader may question:
// - The end is tested as "count is 12" and the count then moves to 13, so
//   a thirteenth ball is still pushed but ends nothing.
// - Without a main camera the frame's callback ends with a logged error.
#pragma once

#include "platform/physics/rigidbody.h"
#include "platform/script.h"

class hit_ball : public sl::Script {
public:
    static void describe(sl::ClassBuilder<hit_ball>& c);

    float thrust = 10;
    sl::Ref<sl::Rigidbody> rb;  // own body, taken at start (not used further)
    int count = 0;              // balls pushed

    static constexpr int kBalls = 12;

    void Start() override;
    void Update() override;
};
