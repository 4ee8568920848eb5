// Builds object trees from scene and resource files (YAML).
//
// Every problem is reported with the file and line and what was expected;
// loading goes on past it, so one pass reports every error of a file. The
// trees come back detached: the caller puts them live (a scene) or keeps
// them as a template (a stored resource).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace YAML {
class Node;
}

namespace sl {

struct LoadReport {
    std::vector<std::string> errors;  // "scenes/menu.yaml:12: ..."
    // The file could not be read, did not parse, or is not a scene at all
    // (no "objects" list): nothing of it can be used.
    bool unusable = false;
    bool ok() const { return errors.empty(); }
};

class SceneLoader {
public:
    SceneLoader(Engine& engine, LoadReport& report) : engine_(engine), report_(report) {}

    // A scene file: the trees of its "objects" list, in order.
    std::vector<DetachedTree> loadScene(const std::filesystem::path& file);
    // A stored resource file: the tree of its "object".
    DetachedTree loadResource(const std::filesystem::path& file);
    // A stored resource given as YAML text (from an asset bundle); errors
    // name displayName as the file.
    DetachedTree loadResourceText(const std::string& yamlText, const std::string& displayName);

private:
    DetachedTree resourceFromNode(const YAML::Node& root, const std::string& name);

    Engine& engine_;
    LoadReport& report_;
};

}  // namespace sl
