/*
 * Turns linear progress into eased progress and translates between easing values and their names.
 * Evaluation is a pure function of the curve and t: end points are settled first, then one formula
 * per curve runs, with shared helpers for the bounce and the power-based in-out curves. Both name
 * look-ups and the list of names walk a single constant table, so they agree with each other. The
 * only state is the joined name list, built once on first request.
 */
#include "platform/tween/easing.h"

#include <cctype>
#include <cmath>
#include <string>

namespace sl {
namespace {

constexpr float kPiF = 3.14159265358979323846f;

// Four parabolas of one steepness, each shifted along t and raised so that neighbours meet at 1.
// Since 7.5625 is 2.75 squared, the first reaches 1 at t = 1/2.75; the second dips to 0.75 at
// 1.5/2.75 and is back at 1 at 2/2.75. The later dips are shallower, 0.9375 and 0.984375.
float outBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1 / d1)
        return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// The two halves mirror each other and meet at 0.5. With power 2, t = 0.25 gives 2 * 0.0625 =
// 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float inOutPower(float t, float power) {
    return t < 0.5f ? std::pow(2.0f, power - 1) * std::pow(t, power)
                    : 1 - std::pow(-2 * t + 2, power) / 2;
}

struct EaseEntry {
    Ease ease;
    const char* name;
};

// An easing missing from this table would still evaluate, but would be named "Linear" and could
// not be looked up by name.
constexpr EaseEntry kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char other than EOF. The size
        // check above keeps b[i] in range.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    // Some formulas miss the end points, so they are settled here: InExpo at 0 would otherwise
    // give 2^-10, about 0.001.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1;
    // These set the elastic periods: the sine repeats every 0.3 of t for in and out (3 / 10), and
    // every 0.225 for in-out (4.5 / 20).
    constexpr float c4 = 2 * kPiF / 3;
    constexpr float c5 = 2 * kPiF / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return inOutPower(t, 2);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return inOutPower(t, 3);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return inOutPower(t, 4);
        case Ease::InSine:
            return 1 - std::cos(t * kPiF / 2);
        case Ease::OutSine:
            return std::sin(t * kPiF / 2);
        case Ease::InOutSine:
            return -(std::cos(kPiF * t) - 1) / 2;
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // Dips below zero first: at t = 0.5 it gives about 0.338 - 0.425 = -0.088.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * (t - 1) * (t - 1);
        case Ease::InOutBack:
            return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                       : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            // Out-bounce reversed in both time and value; the in-out case below squeezes this into
            // the first half and the plain bounce into the second.
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is none of the enumerators, which then behaves as linear.
    return t;
}

std::string_view easeName(Ease ease) {
    for (const EaseEntry& e : kNames) {
        if (e.ease == ease)
            return e.name;
    }
    return "Linear";
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (const EaseEntry& e : kNames) {
        if (sameIgnoringCase(e.name, name))
            return e.ease;
    }
    return std::nullopt;
}

std::string_view allEaseNames() {
    // Static, because the returned view points into this string and must outlive the call.
    static const std::string all = [] {
        std::string s;
        for (const EaseEntry& e : kNames) {
            if (!s.empty())
                s += ", ";
            s += e.name;
        }
        return s;
    }();
    return all;
}

}  // namespace sl
