// What a field decoder needs from the scene loader: where to report an
// error (file and line), how to resolve a reference to an object by path once
// the whole tree exists, and how to load a stored asset.
#pragma once

#include <yaml-cpp/yaml.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sl {

class GameObject;
class Asset;
class Engine;

struct DecodeContext {
    virtual ~DecodeContext() = default;
    virtual void error(const YAML::Mark& mark, const std::string& message) = 0;
    // Resolves an object path after the tree is built; set() gets the object,
    // or is not called (and an error is reported) when the path is dangling.
    virtual void resolveObject(const YAML::Node& node, const std::string& path,
                               std::function<void(GameObject*)> set) = 0;
    virtual std::shared_ptr<Asset> loadAsset(std::string_view kind, const std::string& path,
                                             const YAML::Mark& mark) = 0;
};

// The usual loadAsset: the engine's stored resources, a failure reported to
// the context at mark.
std::shared_ptr<Asset> loadAssetReporting(Engine& engine, DecodeContext& context,
                                          std::string_view kind, const std::string& path,
                                          const YAML::Mark& mark);

}  // namespace sl
