// Easing curves for tweens: the usual equations (linear; in, out and in-out
// of quad, cubic, quart, sine, expo, circ, back, elastic, bounce).
//
// Every curve maps 0 to exactly 0 and 1 to exactly 1 (the end points are
// returned as constants, not computed), so a finished tween lands exactly on
// its target. Inputs outside [0, 1] are clamped. Back overshoots by the
// classic 1.70158; elastic and back may leave [0, 1] in between.
#pragma once

#include <optional>
#include <string_view>

namespace sl {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The easing used when a tween names none.
constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kBackOvershoot = 1.70158f;

// The eased progress for linear progress t.
float evaluateEase(Ease ease, float t);

// "OutBack" and the like; names compare ignoring case.
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);
// Every name, comma separated, for error messages.
std::string_view allEaseNames();

}  // namespace sl
