/*
 * Turns bundle bytes into live objects in stages. The load functions decode the bytes under the
 * configured size limit, findAsset resolves a name to one of the stored files, loadObjectTemplate
 * builds that file's object tree and caches it, and instantiate copies the tree through the
 * engine. After unload() the name lookup finds nothing, so the later stages return null as well.
 */
#include "platform/content/asset_bundle.h"

#include <algorithm>
#include <cctype>

#include "platform/content/safe_file.h"
#include "platform/core/log.h"
#include "platform/scene/scene_loader.h"

namespace sl {
namespace {

constexpr uint64_t kDefaultMaxContentBytes = 64ull * 1024 * 1024;

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view withoutYamlExtension(std::string_view path) {
    constexpr std::string_view ext = ".yaml";
    // The strict comparison leaves a path that is just ".yaml" whole instead of reducing it to an
    // empty name.
    if (path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext)
        path.remove_suffix(ext.size());
    return path;
}

}  // namespace

uint64_t maxContentBytes(Engine& engine) {
    int configured = engine.settings().getInt("content.max_download_bytes",
                                              static_cast<int>(kDefaultMaxContentBytes));
    // Zero or a negative setting selects the default; it does not mean "no limit".
    return configured > 0 ? static_cast<uint64_t>(configured) : kDefaultMaxContentBytes;
}

AssetBundle::AssetBundle(Engine& engine, std::string name, std::vector<BundleFile> files)
    : engine_(engine), name_(std::move(name)), files_(std::move(files)) {}

std::shared_ptr<AssetBundle> AssetBundle::loadFromFile(Engine& engine,
                                                       const std::filesystem::path& file,
                                                       std::string& error) {
    auto bytes = readWholeFile(file, maxContentBytes(engine), error);
    if (!bytes)
        return nullptr;
    return loadFromMemory(engine, *bytes, file.filename().string(), error);
}

std::shared_ptr<AssetBundle> AssetBundle::loadFromMemory(Engine& engine,
                                                         std::span<const uint8_t> bytes,
                                                         std::string name, std::string& error) {
    auto files = decodeBundle(bytes, maxContentBytes(engine), error);
    if (!files)
        return nullptr;
    return std::make_shared<AssetBundle>(engine, std::move(name), std::move(*files));
}

const BundleFile* AssetBundle::findAsset(std::string_view assetName) const {
    if (!loaded_ || assetName.empty())
        return nullptr;
    // The first match in bundle order wins. With "a/Box.yaml" before "b/Box.yaml", "box" finds the
    // former and "b/box" the latter. The result points into files_, so it is valid only until
    // unload().
    for (const BundleFile& f : files_) {
        std::string_view stem = withoutYamlExtension(f.path);
        size_t slash = stem.rfind('/');
        std::string_view base = slash == std::string_view::npos ? stem : stem.substr(slash + 1);
        if (equalsIgnoringCase(f.path, assetName) || equalsIgnoringCase(stem, assetName) ||
            equalsIgnoringCase(base, assetName))
            return &f;
    }
    return nullptr;
}

const GameObject* AssetBundle::loadObjectTemplate(std::string_view assetName) {
    const BundleFile* file = findAsset(assetName);
    if (!file)
        return nullptr;
    // Keyed by the stored path, not the requested name, so "Box" and "props/box.yaml" share one
    // template when they resolve to the same file.
    auto it = templates_.find(file->path);
    if (it != templates_.end())
        return it->second.root.get();
    LoadReport report;
    SceneLoader loader(engine_, report);
    DetachedTree tree = loader.loadResourceText(file->data, name_ + ":" + file->path);
    // A failed build is not cached, so asking again parses the text and logs the errors again.
    if (!report.ok() || !tree.root) {
        for (const std::string& e : report.errors)
            log::error(e);
        log::error("Asset bundle " + name_ + ": \"" + std::string(assetName) +
                   "\" has errors and was not loaded");
        return nullptr;
    }
    // The slot is created only after the checks, so templates_ never holds a failed tree. The
    // bundle keeps ownership of the returned root.
    auto& slot = templates_[file->path];
    slot = std::move(tree);
    return slot.root.get();
}

GameObject* AssetBundle::instantiate(std::string_view assetName) {
    const GameObject* proto = loadObjectTemplate(assetName);
    return proto ? engine_.instantiate(*proto) : nullptr;
}

void AssetBundle::unload() {
    templates_.clear();
    files_.clear();
    loaded_ = false;
}

}  // namespace sl
