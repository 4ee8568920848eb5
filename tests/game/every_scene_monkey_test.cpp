// The soak's small share for every run of the suite: the random player over
// every scene of the build list, one seed each at one frame step in turn,
// on the game's content with activities not built yet stubbed. The full
// soak is scripts/soak.sh (docs/harness.md). The offline download scene is
// left out: with no content server it is a known dead end.
#include <yaml-cpp/yaml.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/scene_monkey.h"

namespace sl::test {
namespace {

TEST(EverySceneMonkey, FindsNothingWrongInAnySceneOfTheBuildList) {
    const YAML::Node list = YAML::LoadFile((sourceDir() / "scenes" / "build.yaml").string());
    const std::filesystem::path content = makeShellWithStubActivities();
    int scenes = 0;
    for (const YAML::Node& entry : list["scenes"]) {
        const std::string name = entry["name"].as<std::string>();
        if (name == "content_download_scene")
            continue;
        SCOPED_TRACE(name);
        // Offline there is no content server: the download scenes' reports
        // of that are known.
        expectMonkeyFindsNothing(content, name,
                                 {.seeds = 1, .seconds = 10, .minActions = 0,
                                  .allowedErrors = {"Could not deliver the scene", "is in cache",
                                                    "not in cacshe", "Error downloading AssetBundle"}});
        ++scenes;
    }
    EXPECT_GT(scenes, 10);
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace sl::test
