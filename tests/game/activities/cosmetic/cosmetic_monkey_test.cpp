// The random player on the cosmetic scenes: a few seeds each, a few
// seconds at every frame step, must find nothing (no script error, no dead
// end). The large sweep is the same run by hand (docs/cosmetic.md).
#include "tests/support/scene_monkey.h"

namespace sl::test {
namespace {

TEST(CosmeticMonkey, FindsNothingWrongInTheCosmeticScenes) {
    for (const char* scene : {"kremble slime 2"})
        expectMonkeyFindsNothing(scene, {.seeds = 3, .firstSeed = 11, .everyStep = true, .minActions = 6});
}

}  // namespace
}  // namespace sl::test
