// Scenes by name and build index, loaded from the build list
// (scenes/build.yaml). Loads are single mode and deferred to the end of the
// frame: code after the request keeps running, the last request of a frame
// wins, and a quit in the same frame wins over any load. A request for an
// unknown scene, or for one whose file cannot be read or parsed, logs an
// error (with the file and line) and changes nothing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace sl {

struct LoadReport;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);

    // Reads scenes/build.yaml; errors go to the log (and to report if given).
    bool loadBuildList(LoadReport* report = nullptr);
    // Adds a scene at run time (downloaded content); it gets the next index.
    void addScene(std::string name, std::filesystem::path file);

    void load(std::string_view name);
    void load(int buildIndex);
    void reloadActive();
    // Loads at once, outside the frame (start-up, tests). False when the
    // scene is unknown or its file cannot be used (the current one stays).
    bool loadNow(std::string_view name);

    bool hasScene(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::string& nameAt(int index) const { return scenes_.at(index).name; }
    std::filesystem::path fileOf(std::string_view name) const;
    std::string activeName() const;
    int activeBuildIndex() const;
    bool loadPending() const { return !pending_.empty(); }
    const std::string& pendingName() const { return pending_; }
    int loadsCompleted() const { return loadsCompleted_; }
    // Errors reported by every scene load so far (each also logged).
    int loadErrors() const { return loadErrors_; }

    // The engine's end-of-frame step.
    void applyPendingLoad();

private:
    struct Entry {
        std::string name;
        std::filesystem::path file;
    };
    int indexOf(std::string_view name) const;
    bool performLoad(int index);

    Engine& engine_;
    std::vector<Entry> scenes_;
    std::string pending_;
    std::unique_ptr<SceneInfo> active_;
    std::vector<std::unique_ptr<SceneInfo>> retired_;
    int loadsCompleted_ = 0;
    int loadErrors_ = 0;
};

}  // namespace sl
