// Hides the banner while its panel is shown and shows it again when the panel closes.
#pragma once

#include "platform/script.h"

class HideBanner : public sl::Script {
public:
    void OnEnable() override;
    void OnDisable() override;
};
