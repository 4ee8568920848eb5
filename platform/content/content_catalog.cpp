/*
 * Parses the catalog's YAML into a list of scenes, giving up at the first bad entry with its line
 * number, so a caller gets either a complete catalog or none.
 */
#include "platform/content/content_catalog.h"

#include <yaml-cpp/yaml.h>

#include "platform/content/bundle_format.h"

namespace sl {

const CatalogEntry* ContentCatalog::find(std::string_view name) const {
    // Exact, case-sensitive match. The pointer refers into scenes and is invalidated when that
    // vector reallocates.
    for (const CatalogEntry& e : scenes) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

std::optional<ContentCatalog> parseCatalog(const std::string& yamlText, std::string& error) {
    YAML::Node root;
    try {
        root = YAML::Load(yamlText);
    } catch (const YAML::Exception& e) {
        // yaml-cpp counts lines from zero, hence the + 1.
        error = "catalog.yaml:" + std::to_string(e.mark.line + 1) + ": " + e.msg;
        return std::nullopt;
    }
    // A root that is not a map yields a null node, which then fails the sequence test.
    YAML::Node list = root.IsMap() ? root["scenes"] : YAML::Node();
    if (!list || !list.IsSequence()) {
        error = "catalog.yaml: expected a \"scenes\" list";
        return std::nullopt;
    }
    ContentCatalog catalog;
    for (const auto& n : list) {
        std::string where = "catalog.yaml:" + std::to_string(n.Mark().line + 1) + ": ";
        if (!n.IsMap() || !n["name"] || !n["bundle"] || !n["bytes"]) {
            error = where + "expected {name: ..., bundle: ..., bytes: ...}";
            return std::nullopt;
        }
        CatalogEntry e;
        e.name = n["name"].as<std::string>("");
        e.bundle = n["bundle"].as<std::string>("");
        e.bytes = n["bytes"].as<uint64_t>(0);
        // A name or bundle that is not a scalar was read as an empty string, which
        // isValidBundlePath refuses. The name must also be a single path component.
        if (!isValidBundlePath(e.name) || e.name.find('/') != std::string::npos ||
            !isValidBundlePath(e.bundle)) {
            error = where + "invalid scene name or bundle path";
            return std::nullopt;
        }
        if (catalog.find(e.name)) {
            error = where + "scene \"" + e.name + "\" is listed twice";
            return std::nullopt;
        }
        catalog.scenes.push_back(std::move(e));
    }
    return catalog;
}

}  // namespace sl
