#include "platform/scene/resources.h"

#include "platform/core/log.h"
#include "platform/scene/scene_loader.h"

namespace sl {
namespace {

// Paths come from scene data and scripts; never let one leave the folder,
// and a NUL byte would cut the name short in the file system.
bool isSafeResourcePath(std::string_view path) {
    return !path.empty() && path.find("..") == std::string_view::npos && path.front() != '/' &&
           path.find('\0') == std::string_view::npos;
}

// NUL bytes as \0, so that a line printed as C text is not cut short.
std::string withVisibleNul(std::string_view text) {
    std::string out;
    for (char c : text)
        out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

// The path as a log line can show it: NUL bytes as \0, long names cut.
std::string printablePath(std::string_view path) {
    std::string out = withVisibleNul(path.substr(0, 120));
    if (path.size() > 120)
        out += "... (" + std::to_string(path.size()) + " characters)";
    return out;
}

}  // namespace

std::filesystem::path Resources::resourceFile(std::string_view path) const {
    return engine_.contentDir() / "resources" / (std::string(path) + ".yaml");
}

const GameObject* Resources::objectTemplate(std::string_view path) {
    auto it = templates_.find(path);
    if (it != templates_.end())
        return it->second.root.get();
    if (!isSafeResourcePath(path)) {
        log::error("Invalid resource path \"" + printablePath(path) + "\"");
        return nullptr;
    }
    std::filesystem::path file = resourceFile(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return nullptr;
    LoadReport localReport;
    LoadReport& report = report_ ? *report_ : localReport;
    SceneLoader loader(engine_, report);
    DetachedTree tree = loader.loadResource(file);
    for (const std::string& e : localReport.errors)
        log::error(e);
    if (!tree.root)
        return nullptr;
    auto& slot = templates_[std::string(path)];
    slot = std::move(tree);
    return slot.root.get();
}

GameObject* Resources::instantiate(std::string_view path, Transform* parent) {
    const GameObject* proto = objectTemplate(path);
    if (!proto) {
        log::error("No stored resource \"" + std::string(path) + "\"");
        return nullptr;
    }
    return engine_.instantiate(*proto, parent);
}

std::shared_ptr<Asset> Resources::asset(std::string_view kind, const std::string& path,
                                        std::string& error) {
    std::string key = std::string(kind) + ":" + path;
    auto it = assets_.find(key);
    if (it != assets_.end())
        return it->second;
    if (!isSafeResourcePath(path)) {
        error = "invalid resource path \"" + printablePath(path) + "\"";
        return nullptr;
    }
    const AssetLoader* loader = findAssetLoader(kind);
    if (!loader) {
        error = "no loader for assets of kind \"" + std::string(kind) + "\"";
        return nullptr;
    }
    // A loader reports what it knows; anything the file system or a stream
    // throws on the way is a load error too, never an abort.
    std::shared_ptr<Asset> a;
    try {
        a = (*loader)(engine_.contentDir(), path, error);
    } catch (const std::exception& e) {
        error =
            "cannot load " + std::string(kind) + " \"" + printablePath(path) + "\": " + e.what();
        return nullptr;
    }
    if (!a) {
        error = error.empty()
                    ? "cannot load " + std::string(kind) + " \"" + printablePath(path) + "\""
                    : withVisibleNul(error);
        return nullptr;
    }
    a->path = path;
    assets_[key] = a;
    return a;
}

}  // namespace sl
