// The desktop game's stand-in for the app-open advert SDK: a load answers
// after a delay (success, failure or a late success, as set), and the
// advert shows as an app-open card on the SimulatedAdScreen.
#pragma once

#include <memory>
#include <vector>

#include "platform/ads/app_open_ads.h"
#include "platform/ads/simulated_screen.h"
#include "platform/ads/simulator_settings.h"

namespace sl {
class Engine;
}

namespace sl::ads {

class SimulatedAppOpenAdLoader final : public AppOpenAdLoader {
public:
    SimulatedAppOpenAdLoader(Engine& engine, std::shared_ptr<SimulatedAdScreen> screen,
                             SimulatorSettings settings);

    void load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) override;
    void advance(float realSeconds) override;

private:
    struct PendingLoad {
        float secondsLeft;
        bool fail;
        LoadCallback onLoaded;
    };
    Engine& engine_;
    std::shared_ptr<SimulatedAdScreen> screen_;
    SimulatorSettings settings_;
    std::vector<PendingLoad> pending_;
};

}  // namespace sl::ads
