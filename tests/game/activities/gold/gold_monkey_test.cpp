// A few seeds of the random player over the gold scenes at each step; the
// activities the build list lacks are stubs, so leaving through the end
// panel or home is no finding. The large sweep is run by hand
// (docs/gold.md).
#include "tests/support/scene_monkey.h"

namespace sl::test {
namespace {

TEST(GoldMonkey, FindsNothingWrongInTheGoldScenes) {
    const auto content = makeShellWithStubActivities();
    for (const char* scene : {"kremble slime GOLD", "goldSimulation"})
        expectMonkeyFindsNothing(content, scene,
                                 {.seeds = 3, .seconds = 15, .everyStep = true, .minActions = 0});
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace sl::test
