// Hides the banner when its panel is shown; closing the panel does not
// bring it back.
#pragma once

#include "platform/script.h"

class bannerworktest : public sl::Script {
public:
    void OnEnable() override;
};
