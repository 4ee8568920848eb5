#include "platform/scene/resources.h"

#include "platform/core/log.h"
#include "platform/scene/scene_loader.h"

namespace sl {

std::filesystem::path Resources::resourceFile(std::string_view path) const {
    return engine_.contentDir() / "resources" / (std::string(path) + ".yaml");
}

const GameObject* Resources::objectTemplate(std::string_view path) {
    auto it = templates_.find(path);
    if (it != templates_.end())
        return it->second.root.get();
    // Paths come from scene data and scripts; never let one leave the folder.
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') {
        log::error("Invalid resource path \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::filesystem::path file = resourceFile(path);
    if (!std::filesystem::exists(file))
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
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
        error = "invalid resource path \"" + path + "\"";
        return nullptr;
    }
    const AssetLoader* loader = findAssetLoader(kind);
    if (!loader) {
        error = "no loader for assets of kind \"" + std::string(kind) + "\"";
        return nullptr;
    }
    std::shared_ptr<Asset> a = (*loader)(engine_.contentDir(), path, error);
    if (!a) {
        if (error.empty())
            error = "cannot load " + std::string(kind) + " \"" + path + "\"";
        return nullptr;
    }
    a->path = path;
    assets_[key] = a;
    return a;
}

}  // namespace sl
