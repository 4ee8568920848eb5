// Kept so that scenes carrying it load; it has no behaviour.
#pragma once

#include "platform/script.h"

class InitializePlaymakerAds : public sl::Script {
public:
};
