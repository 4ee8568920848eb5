/*
 * Turns the advert enums into readable names. The results are string literals, so they stay valid
 * for the whole run and the caller must not free them.
 */
#include "platform/ads/ad_types.h"

#include "platform/ads/consent_platform.h"

namespace sl::ads {

const char* networkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::AdMob:
            return "AdMob";
        case AdNetwork::Chartboost:
            return "Chartboost";
        case AdNetwork::EngineAds:
            return "EngineAds";
        // Leaves the switch for the shared return below, which also serves a value outside the
        // enum. With no default label, a compiler can warn when a new network is not handled here.
        case AdNetwork::Default:
            break;
    }
    return "Default";
}

const char* positionName(BannerPosition position) {
    // Whatever is not Top reads as "Bottom".
    return position == BannerPosition::Top ? "Top" : "Bottom";
}

const char* statusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
        case ConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace sl::ads
