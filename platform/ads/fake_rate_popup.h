// A rate popup for tests: counts how often it was shown.
#pragma once

#include "platform/ads/rate_popup.h"

namespace sl::ads {

class FakeRatePopup final : public RatePopup {
public:
    void show() override { ++shows; }
    int shows = 0;
};

}  // namespace sl::ads
