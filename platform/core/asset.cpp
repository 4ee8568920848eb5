/*
 * Maps each asset kind to its loader; registering a kind again replaces the loader.
 */
#include "platform/core/asset.h"

#include <map>

namespace sl {

// Built on first call, so registrations during static initialisation find it ready.
static std::map<std::string, AssetLoader, std::less<>>& loaders() {
    static std::map<std::string, AssetLoader, std::less<>> all;
    return all;
}

bool registerAssetKind(std::string kind, AssetLoader loader) {
    loaders()[std::move(kind)] = std::move(loader);
    return true;
}

const AssetLoader* findAssetLoader(std::string_view kind) {
    auto it = loaders().find(kind);
    return it == loaders().end() ? nullptr : &it->second;
}

}  // namespace sl
