// The script on the loading overlay's root: fades its loading images in or
// out. FadeScreen1 is the same script under a second name that scenes use.
#pragma once

#include "platform/script.h"

class FadeScreen : public sl::Script {
public:
    static void describe(sl::ClassBuilder<FadeScreen>& c);

    void FadeInLoadingScreen(float time);
    void FadeOutLoadingScreen(float time);
};

class FadeScreen1 : public FadeScreen {
public:
    static void describe(sl::ClassBuilder<FadeScreen1>& c) { c.inherit<FadeScreen>(); }
};
