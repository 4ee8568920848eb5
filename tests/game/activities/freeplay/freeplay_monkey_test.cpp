// The random player over each free-play scene: no script error, no dead
// end, at each frame step. Every other activity is a stub that shows the
// end panel (tests/support/stub_activities.h), so a trip home and into
// another activity finds nothing of that activity's and comes back round. A few short seeds
// run with the suite; the full sweep is the same test with more seeds and
// time (docs/freeplay.md has the command).
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/scene_monkey.h"

namespace sl::test {
namespace {

const char* const kFreePlayScenes[] = {"slime poking", "pop it", "SlimePookingActivity",
                                       "SlimeStrecth", "racket slime", "slime new"};

// The shell with every activity but the free-play scenes stubbed.
std::filesystem::path shellWithOnlyFreePlay() {
    const std::filesystem::path dir = makeShellWithStubActivities();
    const std::set<std::string> kept(std::begin(kFreePlayScenes), std::end(kFreePlayScenes));
    std::ifstream in(dir / "scenes" / "build.yaml");
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        for (const char* scene : kActivityScenes) {
            const std::string entry = "{name: \"" + std::string(scene) + "\", file: ";
            if (!kept.count(scene) && line.find(entry) != std::string::npos)
                line = "  - " + entry + "stub_activity.yaml}";
        }
        out << line << "\n";
    }
    in.close();
    std::ofstream(dir / "scenes" / "build.yaml") << out.str();
    return dir;
}

TEST(FreeplayMonkey, FindsNothingWrongInTheFreePlayScenes) {
    const std::filesystem::path content = shellWithOnlyFreePlay();
    for (const char* scene : kFreePlayScenes)
        expectMonkeyFindsNothing(content, scene,
                                 {.seeds = 2, .seconds = 6, .everyStep = true, .minActions = 0});
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace sl::test
