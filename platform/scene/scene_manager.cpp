/*
 * Keeps the build list as an ordered table in which a scene's position is its build index, and
 * swaps the active scene on request. The load calls only record a name in pending_;
 * applyPendingLoad later turns that name into an index and hands it to performLoad, while loadNow
 * goes there directly. performLoad builds the new trees first, then unloads the old scene,
 * switches the active record and puts the trees live. The table must be filled by loadBuildList or
 * addScene before a request can succeed.
 */
#include "platform/scene/scene_manager.h"

#include <yaml-cpp/yaml.h>

#include "platform/core/log.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_loader.h"

namespace sl {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

bool SceneManager::loadBuildList(LoadReport* report) {
    std::filesystem::path file = engine_.contentDir() / "scenes" / "build.yaml";
    std::string name = "scenes/build.yaml";
    auto fail = [&](int line, const std::string& msg) {
        std::string e = name + (line >= 0 ? ":" + std::to_string(line + 1) : "") + ": " + msg;
        if (report)
            report->errors.push_back(e);
        log::error(e);
        return false;
    };
    YAML::Node root;
    try {
        root = YAML::LoadFile(file.string());
    } catch (const YAML::BadFile&) {
        return fail(-1, "cannot read the build list " + file.string() + " (content folder " +
                            engine_.contentDir().string() + ")");
    } catch (const YAML::Exception& e) {
        return fail(e.mark.line, e.msg);
    }
    YAML::Node list = root["scenes"];
    if (!list || !list.IsSequence())
        return fail(0, "expected a \"scenes\" list");
    // Cleared only once a usable list is in hand, so an unreadable file keeps the previous
    // entries. From here a bad entry is skipped and the rest still load, though the result is
    // false.
    scenes_.clear();
    bool ok = true;
    for (const auto& entry : list) {
        if (!entry.IsMap() || !entry["name"] || !entry["file"]) {
            ok = fail(entry.Mark().line, "expected {name: ..., file: ...}");
            continue;
        }
        std::string sceneName = entry["name"].Scalar();
        std::string sceneFile = entry["file"].Scalar();
        // Keeps entries relative to the scenes folder. The ".." test matches anywhere in the text,
        // so "a..b.yaml" is refused too.
        if (sceneFile.find("..") != std::string::npos || sceneFile.empty() ||
            sceneFile.front() == '/') {
            ok = fail(entry.Mark().line, "invalid scene file \"" + sceneFile + "\"");
            continue;
        }
        if (indexOf(sceneName) >= 0) {
            ok = fail(entry.Mark().line, "scene \"" + sceneName + "\" is listed twice");
            continue;
        }
        scenes_.push_back({sceneName, engine_.contentDir() / "scenes" / sceneFile});
    }
    return ok;
}

void SceneManager::addScene(std::string name, std::filesystem::path file) {
    // A known name keeps its build index and only changes file, so names stay unique in the table.
    int i = indexOf(name);
    if (i >= 0) {
        scenes_[i].file = std::move(file);
    } else {
        scenes_.push_back({std::move(name), std::move(file)});
    }
}

int SceneManager::indexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool SceneManager::hasScene(std::string_view name) const {
    return indexOf(name) >= 0;
}

std::filesystem::path SceneManager::fileOf(std::string_view name) const {
    int i = indexOf(name);
    return i < 0 ? std::filesystem::path{} : scenes_[i].file;
}

void SceneManager::load(std::string_view name) {
    if (indexOf(name) < 0) {
        log::error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build list");
        return;
    }
    pending_ = std::string(name);
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    // Stored as a name, so the index is looked up afresh when the load is applied.
    pending_ = scenes_[buildIndex].name;
}

void SceneManager::reloadActive() {
    if (active_)
        load(active_->name);
}

std::string SceneManager::activeName() const {
    return active_ ? active_->name : std::string();
}

int SceneManager::activeBuildIndex() const {
    return active_ ? active_->buildIndex : -1;
}

void SceneManager::applyPendingLoad() {
    if (pending_.empty())
        return;
    int index = indexOf(pending_);
    // Cleared after the lookup that needs it but before the load, so a request made during
    // performLoad survives until the next call.
    pending_.clear();
    if (index >= 0)
        performLoad(index);
}

bool SceneManager::loadNow(std::string_view name) {
    int index = indexOf(name);
    if (index < 0) {
        log::error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build list");
        return false;
    }
    // An immediate load drops any deferred request that was waiting.
    pending_.clear();
    return performLoad(index);
}

bool SceneManager::performLoad(int index) {
    const Entry& entry = scenes_[index];
    // The new scene is built, detached, before the current one goes: a file
    // that cannot be used at all leaves the player where they are.
    LoadReport report;
    engine_.resources().setReport(&report);
    SceneLoader loader(engine_, report);
    std::vector<DetachedTree> trees = loader.loadScene(entry.file);
    // The report is a local, so the resources must let go of it before this function returns.
    engine_.resources().setReport(nullptr);
    for (const std::string& e : report.errors)
        log::error(e);
    // Counts errors of unusable files too. A file with errors that is still usable carries on and
    // goes live.
    loadErrors_ += static_cast<int>(report.errors.size());
    if (report.unusable) {
        log::error("Scene '" + entry.name +
                   "' couldn't be loaded because its file has errors; the current scene stays");
        return false;
    }
    if (active_) {
        engine_.unloadSceneObjects(*active_);
        engine_.setActiveScene(nullptr);
    }
    auto scene = std::make_unique<SceneInfo>();
    scene->name = entry.name;
    scene->buildIndex = index;
    // Destroyed objects may still be held (a late callback's capture) and
    // point at their old scene, so scene records are kept.
    if (active_)
        retired_.push_back(std::move(active_));
    active_ = std::move(scene);
    // The new record is active and the load counted before goLive, so code run from there already
    // sees the new scene.
    engine_.setActiveScene(active_.get());
    ++loadsCompleted_;
    engine_.goLive(trees, *active_);
    return true;
}

}  // namespace sl
