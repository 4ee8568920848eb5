// The random player over both slime simulators finds nothing wrong.
#include "tests/support/scene_monkey.h"

namespace sl::test {
namespace {

TEST(SlimeSimulateMonkey, FindsNothingWrongInTheSimulator) {
    expectMonkeyFindsNothing("SlimeSimulate");
}

TEST(SlimeSimulateMonkey, FindsNothingWrongInTheFollowUpSimulator) {
    expectMonkeyFindsNothing("SlimeSimulate_new");
}

}  // namespace
}  // namespace sl::test
