// Shared reading of asset files. An asset at resource path "sounds/click"
// lives either in resources/sounds/click.yaml, whose single top-level key is
// the asset kind (`clip: {tone: 440, length: 0.2}`), or in a file of the
// kind's own format next to it (resources/sounds/click.wav).
#pragma once

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sl {

// The body under the kind's key, or nullopt when there is no such YAML file.
// A file that exists but is malformed fills error and returns nullopt.
std::optional<YAML::Node> readAssetYaml(const std::filesystem::path& contentDir,
                                        const std::string& path, const char* kind,
                                        std::string& error);

// resources/<path>.<extension> when it exists.
std::optional<std::filesystem::path> findAssetFile(const std::filesystem::path& contentDir,
                                                   const std::string& path, const char* extension);

bool readBinaryFile(const std::filesystem::path& file, std::vector<unsigned char>& out);

// The last component of a resource path: "sounds/click" -> "click".
std::string assetBaseName(const std::string& path);

// Reads an optional number or colour from a map, keeping the default.
float yamlFloat(const YAML::Node& map, const char* key, float fallback);
bool yamlColor(const YAML::Node& node, float rgba[4]);

}  // namespace sl
