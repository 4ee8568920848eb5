// One log line each time what the player sees changes: the scene on screen,
// and the advert simulator's card, consent dialog and rate popup coming and
// going. A reader of the log (a person, or a test driving the window from
// outside) can follow a run without looking at the picture.
//
// The app's frame loops call afterFrame; it only reads the engine, so it
// changes nothing about the run. Scene loads are seen after they happen
// (the engine applies them at the end of a frame), overlays as they are
// when the frame ends.
#pragma once

#include "platform/ads/simulated_screen.h"

namespace sl {
class Engine;
}

namespace sl::app {

class ProgressLog {
public:
    void afterFrame(Engine& engine);

private:
    int loadsSeen_ = -1;
    ads::AdCardKind card_ = ads::AdCardKind::None;
    bool consentDialog_ = false;
    bool ratePopup_ = false;
};

}  // namespace sl::app
