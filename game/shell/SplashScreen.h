// The animated splash: a box opens, letters and balloons fly out, then the
// game goes on behind the loading overlay, to the main menu once consent
// was given, otherwise to the consent screen.
#pragma once

#include "platform/script.h"

class SplashScreen : public sl::Script {
public:
    void Start() override;

private:
    sl::Routine openTheBox();
    void releaseBalloons();
};
