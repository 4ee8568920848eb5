// The advert splash of the start-up scene: waits up to 15 s (1 s without
// internet) while the app-open advert may appear, then shows the banner and
// loads the scene with build index 1. When the advert opens, the advert
// takes over and its close starts the exit instead.
//
// Splash and ads' AppOpenAdController call each other (the one pair of
// game folders that does): this wait decides whether the advert may show,
// and the advert's close starts this exit. They are one start-up hand-over
// split over two scripts, so they stay a pair.
#pragma once

#include "platform/script.h"

class AppOpenAdController;

class Splash : public sl::Script {
public:
    static void describe(sl::ClassBuilder<Splash>& c);

    bool over = false;                      // the app-open advert opened or closed
    bool _showappopen = false;              // the splash gave up waiting and leaves on its own
    sl::Ref<AppOpenAdController> _appopen;  // scene-set
    float f = 0;                            // the wait chosen at start, in seconds

    void OnEnable() override;
    void OnDestroy() override;

    // Starts the exit at once (for a button).
    void CallNewLevel();
    sl::Routine _call();

private:
    sl::Routine waitForAdvert();
};
