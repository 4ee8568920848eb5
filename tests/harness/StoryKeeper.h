// The harness story fixture's helper script (tests/fixtures/harness): it
// persists across scene loads from its first frame on, like the game's
// managers, counts how many have woken in a named class-wide value, notes
// keys and tilts in the log, and has an operation that switches its
// object's collider off.
#pragma once

#include "platform/script.h"

namespace sl::test {

class StoryKeeper : public Script {
public:
    static void describe(ClassBuilder<StoryKeeper>& c);

    static inline ClassWide<int> awakeCount{"StoryKeeper.awakeCount", 0};
    static inline ClassWide<float> mood{"StoryKeeper.mood", 0.5f};
    static inline ClassWide<std::string> motto{"StoryKeeper.motto", std::string("squish")};

    bool persist = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void switchColliderOff();

private:
    Vec3 lastTilt_{};
};

}  // namespace sl::test
