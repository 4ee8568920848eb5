// The random player over the DIY follow-up toys and the mixing sandbox: a
// few seeds each, a few seconds each, one at each frame step, with nothing
// found (no error, no dead end). A home button may take it into the shell,
// whose activities not built yet are stubs. The long sweep is by hand:
//   SL_MONKEY_SEEDS=200 SL_MONKEY_SECONDS=60 build/release/sl_tests
//     --gtest_filter='Scenes/DiyFollowUpsMonkey.*'
#include <cctype>

#include "tests/support/scene_monkey.h"

namespace sl::test {
namespace {

class DiyFollowUpsMonkey : public ::testing::TestWithParam<const char*> {};

TEST_P(DiyFollowUpsMonkey, FindsNothingWrong) {
    expectMonkeyFindsNothing(GetParam(), {.seeds = 3, .seconds = 8});
}

INSTANTIATE_TEST_SUITE_P(Scenes, DiyFollowUpsMonkey,
                         ::testing::Values("slime pressing machine", "jellyScene", "SlimeColoring",
                                           "SandboxMixing"),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

}  // namespace
}  // namespace sl::test
