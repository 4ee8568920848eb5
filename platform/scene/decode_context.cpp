/*
 * Fetches a stored asset from the engine's resources and passes the reason for a failure to the
 * decode context, so callers only need to handle null.
 */
#include "platform/scene/decode_context.h"

#include "platform/core/engine.h"
#include "platform/scene/resources.h"

namespace sl {

std::shared_ptr<Asset> loadAssetReporting(Engine& engine, DecodeContext& context,
                                          std::string_view kind, const std::string& path,
                                          const YAML::Mark& mark) {
    std::string why;
    auto asset = engine.resources().asset(kind, path, why);
    if (!asset)
        context.error(mark, why);
    return asset;
}

}  // namespace sl
