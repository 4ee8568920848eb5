// The catalogue of component kinds in docs/scene-format.md is content the
// engine loads: its file blocks become a content folder that must load and
// run without an error, and every kind registered under platform/ must
// appear in one of its scenes (the registry says which classes those are).
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/scene/content_check.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FileBlock {
    std::string path;  // "scenes/catalogue_ui.yaml", "resources/meshes/card.obj"
    std::string text;
};

// "scenes/x.yaml" from a first line "# scenes/x.yaml: what it shows"
// (likewise resources/); empty for any other line.
std::string contentFileNamed(const std::string& line) {
    for (const char* folder : {"# scenes/", "# resources/"}) {
        if (line.rfind(folder, 0) != 0)
            continue;
        const size_t end = line.find_first_of(" \t:", 2);
        return line.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    }
    return "";
}

// The fenced blocks of the "Every component kind" section whose first line
// is a comment naming a content file.
std::vector<FileBlock> catalogueBlocks(const std::string& doc) {
    const size_t start = doc.find("\n## Every component kind");
    if (start == std::string::npos)
        return {};
    const size_t end = doc.find("\n## ", start + 1);
    std::istringstream in(doc.substr(start, end == std::string::npos ? end : end - start));
    std::vector<FileBlock> blocks;
    std::string line;
    bool inBlock = false;
    FileBlock current;
    while (std::getline(in, line)) {
        if (line.rfind("```", 0) == 0) {
            if (inBlock && !current.path.empty())
                blocks.push_back(current);
            inBlock = !inBlock;
            current = {};
            continue;
        }
        if (!inBlock)
            continue;
        if (current.text.empty())
            current.path = contentFileNamed(line);
        current.text += line + "\n";
    }
    return blocks;
}

// Data names of the classes the engine's own sources register: the
// registry knows each class's file.
std::set<std::string> registeredEngineKinds() {
    std::set<std::string> kinds;
    for (const ClassInfo* info : ClassRegistry::instance().byName()) {
        if (info->file.rfind("platform/", 0) == 0)
            kinds.insert(info->name);
    }
    return kinds;
}

void collectKinds(const YAML::Node& objects, std::set<std::string>& kinds) {
    for (const YAML::Node& object : objects) {
        for (const YAML::Node& component : object["components"]) {
            for (const auto& entry : component)
                kinds.insert(entry.first.Scalar());
        }
        if (object["children"])
            collectKinds(object["children"], kinds);
    }
}

class SceneFormatCatalogueTest : public EngineTest {};

TEST_F(SceneFormatCatalogueTest, EveryRegisteredKindHasAnExampleThatLoadsAndRuns) {
    const std::vector<FileBlock> blocks =
        catalogueBlocks(readText(sourceDir() / "docs" / "scene-format.md"));
    ASSERT_FALSE(blocks.empty()) << "no catalogue section";

    const fs::path content = makeTempDir("catalogue");
    std::vector<std::string> scenes;
    std::set<std::string> documented;
    for (const FileBlock& block : blocks) {
        const fs::path file = content / block.path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << block.text;
        if (block.path.rfind("scenes/", 0) == 0) {
            scenes.push_back(fs::path(block.path).stem().string());
            collectKinds(YAML::Load(block.text)["objects"], documented);
        }
    }
    fs::copy_file(fixtureDir("ui") / "resources" / "sprites" / "star.png",
                  content / "resources" / "sprites" / "star.png",
                  fs::copy_options::overwrite_existing);
    std::ofstream build(content / "scenes" / "build.yaml");
    build << "scenes:\n";
    for (const std::string& scene : scenes)
        build << "  - {name: \"" << scene << "\", file: " << scene << ".yaml}\n";
    build.close();

    const std::set<std::string> registered = registeredEngineKinds();
    for (const char* known : {"Camera", "Camera2D", "ParticleSystem", "Canvas", "TweenPreset"})
        ASSERT_TRUE(registered.count(known)) << known << ": the registry lost the engine's files";
    for (const std::string& kind : registered)
        EXPECT_TRUE(documented.count(kind)) << kind << " has no example";

    startEngine(content);
    LoadReport report = checkContent(*engine);
    EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.errors);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        log::clear();
        loadScene(scene);
        frames(10);
        for (const LogEntry& e : log::entries())
            EXPECT_EQ(e.level, LogLevel::Info) << e.text;
    }
    fs::remove_all(content);
}

}  // namespace
}  // namespace sl::test
