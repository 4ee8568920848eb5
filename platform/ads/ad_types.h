// Words shared by the advert, app-open, consent and rate-popup platforms:
// advert networks, banner placement, the error an SDK reports.
#pragma once

#include <optional>
#include <string>

namespace sl::ads {

// The networks the mediation platform can be asked for by name. Default
// leaves the choice to the platform's own mediation order.
enum class AdNetwork { Default, AdMob, Chartboost, EngineAds };

enum class BannerPosition { Top, Bottom };
enum class BannerType { Adaptive };

// What an SDK reports when an operation fails.
struct AdError {
    std::string message;
};
using MaybeError = std::optional<AdError>;

const char* networkName(AdNetwork network);
const char* positionName(BannerPosition position);

}  // namespace sl::ads
