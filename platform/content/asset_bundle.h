// A loaded asset bundle: resource files kept in memory, from which object
// templates are built on demand and copied into the scene.
//
// Templates are built with the engine's scene loader from the bundle's YAML
// texts, exactly as stored resources are, and only when asked for by name:
// a bundle whose template has errors yields no template at all (every error
// is logged), so nothing half-built ever goes live. Instances are full
// copies, so unloading the bundle keeps every object created from it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/bundle_format.h"
#include "platform/core/engine.h"

namespace sl {

class AssetBundle {
public:
    AssetBundle(Engine& engine, std::string name, std::vector<BundleFile> files);

    // A bundle from a file or from bytes; null with the reason in error when
    // it is refused. The limit is the setting content.max_download_bytes.
    static std::shared_ptr<AssetBundle> loadFromFile(Engine& engine,
                                                     const std::filesystem::path& file,
                                                     std::string& error);
    static std::shared_ptr<AssetBundle> loadFromMemory(Engine& engine,
                                                       std::span<const uint8_t> bytes,
                                                       std::string name, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<BundleFile>& files() const { return files_; }
    bool loaded() const { return loaded_; }

    // The file holding the asset: its path with or without ".yaml", or its
    // file name without ".yaml" ("BundledObject" finds
    // "prefabs/BundledObject.yaml"), compared without regard to case. Null
    // when absent or unloaded.
    const BundleFile* findAsset(std::string_view assetName) const;
    // The object template of an asset, built on first use; null when absent
    // (quietly) or when it has errors (logged).
    const GameObject* loadObjectTemplate(std::string_view assetName);
    // A live copy of an asset's template in the active scene, or null.
    GameObject* instantiate(std::string_view assetName);

    // Frees the files and templates. Objects created from the bundle stay.
    void unload();

private:
    Engine& engine_;
    std::string name_;
    std::vector<BundleFile> files_;
    std::map<std::string, DetachedTree, std::less<>> templates_;
    bool loaded_ = true;
};

// The size limit for downloads and bundles, from the settings.
uint64_t maxContentBytes(Engine& engine);

}  // namespace sl
