/*
 * Runs the scenes and then the resources through the loaders and gathers the errors in one report.
 * checkContent walks the build list, asks each loaded component about its data, then sorts the
 * resource files and gives each to checkResource. Errors are added to the report and the walk goes
 * on to the next file. Meanwhile the engine's resource store points at the local report, so that
 * link has to be cut before returning.
 */
#include "platform/scene/content_check.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"

namespace sl {

// The root of the file decides the route: a map with "object" goes to the scene loader, a map with
// a single key names an asset kind, and anything else is an error. path has no extension and is
// also what the asset is looked up by.
static void checkResource(Engine& engine, const std::filesystem::path& file,
                          const std::string& path, LoadReport& report) {
    std::string name = "resources/" + path + ".yaml";
    YAML::Node root;
    try {
        root = YAML::LoadFile(file.string());
    } catch (const YAML::Exception& e) {
        // yaml-cpp counts lines from 0, the messages from 1.
        report.errors.push_back(name + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
        return;
    }
    if (root.IsMap() && root["object"]) {
        SceneLoader(engine, report).loadResource(file);
        return;
    }
    if (root.IsMap() && root.size() == 1) {
        std::string kind = root.begin()->first.Scalar();
        // Tested before loading, so an unknown kind gets its own message.
        if (findAssetLoader(kind)) {
            std::string error;
            if (!engine.resources().asset(kind, path, error)) {
                report.errors.push_back(name + ": " + error);
            }
            return;
        }
        report.errors.push_back(name + ":1: unknown resource kind \"" + kind + "\"");
        return;
    }
    report.errors.push_back(name + ":1: a resource file holds one \"object\" or one asset");
}

// Each component's own word on its data (Component::dataProblem).
static void reportDataProblems(const DetachedTree& tree, const std::string& file,
                               LoadReport& report) {
    for (const std::shared_ptr<GameObject>& object : tree.all) {
        for (const std::shared_ptr<Component>& component : object->components()) {
            std::string problem = component->dataProblem();
            if (!problem.empty())
                report.errors.push_back(file + ": " + component->className() + " on \"" +
                                        object->name() + "\": " + problem);
        }
    }
}

LoadReport checkContent(Engine& engine, ContentCounts* counts) {
    LoadReport report;
    ContentCounts counted;
    engine.resources().setReport(&report);
    SceneManager& scenes = engine.scenes();
    // A failed build list skips the scenes, but the resources are still checked.
    if (scenes.loadBuildList(&report)) {
        for (int i = 0; i < scenes.sceneCount(); ++i) {
            const std::filesystem::path file = scenes.fileOf(scenes.nameAt(i));
            for (const DetachedTree& tree : SceneLoader(engine, report).loadScene(file))
                reportDataProblems(tree, "scenes/" + file.filename().string(), report);
            ++counted.scenes;
        }
    }
    std::filesystem::path dir = engine.contentDir() / "resources";
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code a missing folder gives false here, not an exception, and the resource
    // count stays 0.
    if (std::filesystem::is_directory(dir, ec)) {
        for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
            if (e.is_regular_file() && e.path().extension() == ".yaml")
                files.push_back(e.path());
        }
    }
    // Directory order is unspecified; sorting keeps the report's order the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        // For example, resources/ui/button.yaml becomes ui/button.
        std::string rel = std::filesystem::relative(f, dir).replace_extension().generic_string();
        checkResource(engine, f, rel, report);
        ++counted.resources;
    }
    engine.resources().setReport(nullptr);
    if (counts)
        *counts = counted;
    return report;
}

}  // namespace sl
