#include "game/content/percent_text.h"

#include <cfenv>
#include <cmath>

std::string percentRoundedHalfToEven(float progress) {
    // nearbyint rounds in the current mode, which is to-nearest-even unless
    // someone changed it; say so rather than rely on it.
    int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    long percent = std::lrint(progress * 100.0f);
    std::fesetround(previous);
    return std::to_string(percent) + "%";
}

std::string percentTruncated(float progress) {
    return std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}
