// Knocks diamond, blush and lash pieces off their item while a finger
// holds on them: each frame the finger is down, a ray from the main camera
// (100 units) finds the piece under it, which falls (a push sideways, up
// for blush), shrinks, moves under `hitParent` and raises its class-wide
// counter. The gold controller watches the counters.
//
// Decisions a reader may question:
// - A knocked piece is re-tagged ("hitdiamonds", "hitblushon",
//   "hitlashes"), so the finger resting on it while it falls counts it once.
// - The counters are class-wide and reset when a hitter wakes: each gold
//   variant carries one hitter, woken when its variant is shown.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"

class hitDiamond : public sl::Script {
public:
    static void describe(sl::ClassBuilder<hitDiamond>& c);

    static inline sl::ClassWide<int> countDiamond{"hitDiamond.countDiamond", 0};
    static inline sl::ClassWide<int> countBlushon{"hitDiamond.countBlushon", 0};
    static inline sl::ClassWide<int> countLashes{"hitDiamond.countLashes", 0};

    sl::Ref<sl::AudioSource> hitDiamondS, hitBlushinS;
    sl::Ref<sl::GameObject> hitParent;  // where knocked pieces go (the bowl)

    void Awake() override;
    void Update() override;

private:
    void knock(sl::GameObject& piece, sl::Vec3 push, const char* newTag);
};
