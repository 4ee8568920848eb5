// Squashes the balls of the gold activity while a finger holds on them:
// the ball under the finger (ray from the main camera, 100 units) moves
// under `hitParent`, sparkles, and its blend shape 0 (and its first
// child's) squashes over ten frames, 10, 21, ... 98, 109; then it falls and
// shrinks, and `countball` rises.
//
// Decisions a reader may question:
// - The squash ends at 109, above the usual 100: the counter steps by 10
//   and then by 1 between frames, and the last step overshoots. A frame
//   per value, so the squash takes longer at a finer step.
// - The ball leaves its item at the touch, not when the squash is over:
//   the controller ends the balls item when the item has no ball left.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"

class ballHit : public sl::Script {
public:
    static void describe(sl::ClassBuilder<ballHit>& c);

    static inline sl::ClassWide<int> countball{"ballHit.countball", 0};

    sl::Ref<sl::AudioSource> ballS;
    sl::Ref<sl::GameObject> hitParent;

    void Awake() override;
    void Update() override;

private:
    sl::Routine squash(sl::Ref<sl::GameObject> ball);
};
