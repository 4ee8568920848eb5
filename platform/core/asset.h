// Stored assets that scene fields refer to by path: sound clips, sprites,
// materials, meshes. Each kind registers a loader; the resource cache keeps
// one shared copy per path.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sl {

class Asset {
public:
    virtual ~Asset() = default;
    std::string path;  // as written in the data, "sounds/click"
};

// Loads an asset of one kind from the content folder; returns nullptr and
// fills `error` when it cannot.
using AssetLoader = std::function<std::shared_ptr<Asset>(
    const std::filesystem::path& contentDir, const std::string& path, std::string& error)>;

bool registerAssetKind(std::string kind, AssetLoader loader);
const AssetLoader* findAssetLoader(std::string_view kind);

}  // namespace sl
