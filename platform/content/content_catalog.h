// The content server's catalog: which scenes can be delivered and in which
// bundle each one travels.
//
//   # <content.server>/catalog.yaml
//   scenes:
//     - name: "content_remote_room"            # scene name the game loads
//       bundle: "bundles/remote_room.bundle"   # path under the server
//       bytes: 1843                            # the bundle's size
//
// The bundle holds the scene file as "<name>.yaml" (found the same way with
// or without the catalog, so a cached scene loads offline). The size is in
// the catalog so that the download size of a scene is known before anything
// is downloaded; `squishlab --pack-bundle` prints it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

struct CatalogEntry {
    std::string name;
    std::string bundle;
    uint64_t bytes = 0;
};

struct ContentCatalog {
    std::vector<CatalogEntry> scenes;
    const CatalogEntry* find(std::string_view name) const;
};

// Parses catalog text; nullopt with every problem in error.
std::optional<ContentCatalog> parseCatalog(const std::string& yamlText, std::string& error);

}  // namespace sl
