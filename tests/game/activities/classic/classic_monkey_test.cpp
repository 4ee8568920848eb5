// The random player over each classic scene: a few seeds of a few seconds
// at each frame step, in the game with the activities not built yet
// stubbed (so leaving through the shell is no finding). Once it found
// scene 4 a dead end: after the zoom nothing was there to tap, since the
// scene reads the pointer itself; its play area now has a collider.
#include "tests/support/scene_monkey.h"

namespace sl::test {
namespace {

TEST(ClassicMonkey, FindsNothingWrongInTheClassicScenes) {
    const std::filesystem::path content = makeShellWithStubActivities();
    for (const char* scene :
         {"mixing", "scene1_s", "scene2_s", "scene3_s", "scene4_s", "scene5_s", "Pudlock1"})
        expectMonkeyFindsNothing(content, scene, {.seeds = 2, .seconds = 12, .everyStep = true});
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace sl::test
