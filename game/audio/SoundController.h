// Marks its object to survive scene loads when first enabled.
#pragma once

#include "platform/script.h"

class SoundController : public sl::Script {
public:
    void OnEnable() override;

private:
    bool marked_ = false;
};
