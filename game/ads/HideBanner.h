// Hides the banner while its panel is shown and shows it again when the
// panel closes.
//
// One body under three data names, because scenes use all three:
// HideBanner, BannerHider and RemoevBannerOnAwake (the last, despite its
// name, acts on enable and disable like the others).
#pragma once

#include "platform/script.h"

class HideBanner : public sl::Script {
public:
    void OnEnable() override;
    void OnDisable() override;
};

class BannerHider : public HideBanner {};
class RemoevBannerOnAwake : public HideBanner {};
