// The shell as a player meets it once the activities exist: a copy of the
// game's content (scenes copied, resources and settings linked) in which
// every activity scene the shell can load and the build list does not have
// yet is a stub that shows the end panel at once. The stubs go at the end
// of the build list, so the shell's build indices stay as they are; the
// activities that exist are played for real. The random player's shell
// runs use it, so that a load of an activity that is not built yet is no
// finding.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/engine_fixture.h"

namespace sl::test {

// The shell's own scenes, the start of the build list.
inline const char* const kShellScenes[] = {
    "Startup", "SplashScreen", "GDPR Consent", "main_menu_s", "selection_scene",
    "SelectionScreen", "content_download_scene", "content_bundle_web_loader",
    "content_saved_bundle_loader", "SandboxSquish"};

// Every activity the selection screens and the end panel lead to.
inline const char* const kActivityScenes[] = {
    "mixing", "SlimeSimulate", "kremble slime 2", "kremble slime activity2",
    "kremble slime glaxy", "kremble slime unicorn", "kremble slime GOLD",
    "rainbow kremble slime", "DIYslime", "Pudlock1", "SlimePookingActivity", "SlimeStrecth",
    "racket slime", "SlimeSimulate_new", "slime poking", "SlimeColoring", "goldSimulation",
    "slime pressing machine", "jellyScene", "pop it", "slime new", "SlimeMixingColors"};

inline std::filesystem::path makeShellWithStubActivities() {
    namespace fs = std::filesystem;
    fs::path dir = makeTempDir("squishlab-stub-activities");
    fs::create_directory_symlink(sourceDir() / "resources", dir / "resources");
    fs::create_directory_symlink(sourceDir() / "config", dir / "config");
    fs::copy(sourceDir() / "scenes", dir / "scenes", fs::copy_options::recursive);
    std::ofstream(dir / "scenes" / "stub_activity.yaml")
        << "# An activity that is over as soon as it starts: its end panel is up.\n"
           "objects:\n"
           "  - {name: \"Main Camera\", tag: \"MainCamera\", position: [0, 0, -10],\n"
           "     components: [{Camera: {orthographic: true, orthographicSize: 6.4}}]}\n"
           "  - instance: \"EndPanel\"\n"
           "    active: true\n";
    std::ifstream listed(dir / "scenes" / "build.yaml");
    const std::string buildList{std::istreambuf_iterator<char>(listed), {}};
    listed.close();
    std::ofstream list(dir / "scenes" / "build.yaml", std::ios::app);
    for (const char* scene : kActivityScenes)
        if (buildList.find("name: \"" + std::string(scene) + "\"") == std::string::npos)
            list << "  - {name: \"" << scene << "\", file: stub_activity.yaml}\n";
    return dir;
}

}  // namespace sl::test
