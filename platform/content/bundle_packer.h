// Packs resource files into an asset bundle: the work behind
// `squishlab --pack-bundle OUT FILES...`.
//
// Each file is stored under its path below the last "resources/" folder of
// its path ("resources/props/BundledObject.yaml" -> "props/BundledObject.yaml"),
// or under its file name when it has none. The bundle is written safely
// (never half-written) and its size printed, for the catalog's "bytes".
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace sl {

// The path a file gets inside a bundle.
std::string bundlePathFor(const std::filesystem::path& file);

// Returns the process exit code: 0 when written, 1 on any error (reported
// on err, and no bundle is written).
int packBundle(const std::filesystem::path& out, const std::vector<std::filesystem::path>& files,
               std::ostream& report, std::ostream& err);

}  // namespace sl
