// The cutting wire of the gold lipstick: a lipstick slice (tag
// "lipstick") entering the wire's trigger falls off with a small push,
// shrinks, moves under `hitParent` and raises `countlipstick`, which the
// gold controller reads to move the wire to its next stage.
//
// Decisions a reader may question:
// - The slice is re-tagged "hitlipstick" so it counts once, even when it
//   brushes the wire again as it falls.
// - Entries come from the physics step, and two can come in one step:
//   the controller compares the counter with >= for that reason.
// - The counter is reset by the gold controller when it starts, not here.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"

class hitlipstick : public sl::Script {
public:
    static void describe(sl::ClassBuilder<hitlipstick>& c);

    static inline sl::ClassWide<int> countlipstick{"hitlipstick.countlipstick", 0};

    sl::Ref<sl::GameObject> hitParent;
    sl::Ref<sl::AudioSource> cutS;

    void OnTriggerEnter(sl::Collider* other) override;
};
