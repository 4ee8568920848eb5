// The random player on the rainbow scene and the colour-mixing puzzle, a
// few seeds each at each frame step, with the activities they may lead to
// stubbed: no script error, no dead end.
#include "tests/support/scene_monkey.h"

namespace sl::test {
namespace {

TEST(ActivityMonkey, FindsNothingWrongInAFewSeedsOfEachScene) {
    const std::filesystem::path content = makeShellWithStubActivities();
    for (const char* scene : {"rainbow kremble slime", "SlimeMixingColors"})
        expectMonkeyFindsNothing(content, scene, {.seeds = 3, .seconds = 20, .everyStep = true});
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace sl::test
