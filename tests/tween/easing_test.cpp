// Each easing against its textbook equation, and exact end points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/tween/easing.h"

namespace sl {
namespace {

// Compares evaluateEase with reference curves worked out in double precision. A few "in" curves
// are written by hand, and out and inOut derive many of the other references from them by
// mirroring. The results fill kCases, and three of the tests loop over that table for inner sample
// points, end points and names. The last test leaves the table and probes the lowest point of
// InBack. An ease missing from kCases is not noticed by these loops, so a new one needs its own
// row.
constexpr double kPiD = 3.14159265358979323846;

double bounceOut(double x) {
    const double n1 = 7.5625, d1 = 2.75;
    // Four parabolas that meet at height 1, because n1 equals d1 squared: at x = 1 / d1 the first
    // gives 1, and the second gives 0.25 + 0.75.
    if (x < 1 / d1)
        return n1 * x * x;
    if (x < 2 / d1)
        return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    if (x < 2.5 / d1)
        return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}

// The in-out form of an "in" curve: the first half eases in, the second
// half is the mirrored curve.
std::function<double(double)> inOut(std::function<double(double)> in) {
    // Both halves give 0.5 at the middle when in(1) is 1. With quad, x = 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    return [in](double x) { return x < 0.5 ? in(2 * x) / 2 : 1 - in(2 - 2 * x) / 2; };
}
// Turns the curve half a turn about its centre, so applying it to an "out" curve gives the "in"
// one; InBounce is made that way.
std::function<double(double)> out(std::function<double(double)> in) {
    return [in](double x) { return 1 - in(1 - x); };
}

const double kBack = 1.70158;
// Halving the curve in inOut also halves its dip, so the in-out form takes a larger constant.
const double kBackInOut = 1.70158 * 1.525;

double quad(double x) {
    return x * x;
}
double cubic(double x) {
    return x * x * x;
}
double quart(double x) {
    return x * x * x * x;
}
double sineIn(double x) {
    return 1 - std::cos(x * kPiD / 2);
}
// Gives 2^-10, about 0.00098, at x = 0 rather than 0, so this reference holds only between the end
// points.
double expoIn(double x) {
    return std::pow(2, 10 * x - 10);
}
double circIn(double x) {
    return 1 - std::sqrt(1 - x * x);
}
double backIn(double x) {
    return (kBack + 1) * x * x * x - kBack * x * x;
}
double elasticIn(double x) {
    return -std::pow(2, 10 * x - 10) * std::sin((10 * x - 10.75) * 2 * kPiD / 3);
}

struct EaseCase {
    Ease ease;
    const char* name;
    std::function<double(double)> reference;
};

const EaseCase kCases[] = {
    {Ease::Linear, "Linear", [](double x) { return x; }},
    {Ease::InQuad, "InQuad", quad},
    {Ease::OutQuad, "OutQuad", out(quad)},
    {Ease::InOutQuad, "InOutQuad", inOut(quad)},
    {Ease::InCubic, "InCubic", cubic},
    {Ease::OutCubic, "OutCubic", out(cubic)},
    {Ease::InOutCubic, "InOutCubic", inOut(cubic)},
    {Ease::InQuart, "InQuart", quart},
    {Ease::OutQuart, "OutQuart", out(quart)},
    {Ease::InOutQuart, "InOutQuart", inOut(quart)},
    {Ease::InSine, "InSine", sineIn},
    {Ease::OutSine, "OutSine", [](double x) { return std::sin(x * kPiD / 2); }},
    {Ease::InOutSine, "InOutSine", [](double x) { return (1 - std::cos(kPiD * x)) / 2; }},
    {Ease::InExpo, "InExpo", expoIn},
    {Ease::OutExpo, "OutExpo", [](double x) { return 1 - std::pow(2, -10 * x); }},
    {Ease::InOutExpo, "InOutExpo", inOut([](double x) { return std::pow(2, 10 * x - 10); })},
    {Ease::InCirc, "InCirc", circIn},
    {Ease::OutCirc, "OutCirc", out(circIn)},
    {Ease::InOutCirc, "InOutCirc", inOut(circIn)},
    {Ease::InBack, "InBack", backIn},
    {Ease::OutBack, "OutBack", out(backIn)},
    {Ease::InOutBack, "InOutBack",
     inOut([](double x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; })},
    {Ease::InElastic, "InElastic", elasticIn},
    {Ease::OutElastic, "OutElastic",
     [](double x) { return std::pow(2, -10 * x) * std::sin((10 * x - 0.75) * 2 * kPiD / 3) + 1; }},
    {Ease::InOutElastic, "InOutElastic",
     [](double x) {
         // Makes the halves meet: at x = 0.5 the sine is -1, so both branches give 0.5.
         double c5 = 2 * kPiD / 4.5;
         return x < 0.5 ? -std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5) / 2
                        : std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5) / 2 + 1;
     }},
    {Ease::InBounce, "InBounce", out(bounceOut)},
    {Ease::OutBounce, "OutBounce", bounceOut},
    {Ease::InOutBounce, "InOutBounce", inOut(out(bounceOut))},
};

// Leaves out 0 and 1, where some references are not exact.
const double kSamples[] = {0.05, 0.1, 0.2, 0.25, 0.3, 1.0 / 3, 0.45, 0.5,
                           0.55, 0.6, 0.7, 0.75, 0.8, 0.9,     0.95, 0.99};

TEST(EasingTest, MatchesTheStandardEquationAtSamplePoints) {
    for (const EaseCase& c : kCases) {
        for (double x : kSamples) {
            // The ease gets x rounded to float while the reference keeps the double, so the two
            // can't agree to the last bit.
            EXPECT_NEAR(evaluateEase(c.ease, static_cast<float>(x)), c.reference(x), 2e-5)
                << c.name << " at " << x;
        }
    }
}

TEST(EasingTest, EndPointsAreExactAndInputsClamp) {
    for (const EaseCase& c : kCases) {
        // Compared without tolerance: the bare expo equation would miss 0 here.
        EXPECT_EQ(evaluateEase(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(evaluateEase(c.ease, 1.0f), 1.0f) << c.name;
        EXPECT_EQ(evaluateEase(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(evaluateEase(c.ease, 1.5f), 1.0f) << c.name;
    }
}

TEST(EasingTest, NamesRoundTripAndIgnoreCase) {
    for (const EaseCase& c : kCases) {
        EXPECT_EQ(easeName(c.ease), c.name);
        EXPECT_EQ(easeFromName(c.name), c.ease);
    }
    EXPECT_EQ(easeFromName("outback"), Ease::OutBack);
    // Starts with a valid name, so matching by prefix would wrongly accept it.
    EXPECT_EQ(easeFromName("OutBackwards"), std::nullopt);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(EasingTest, BackOvershootsByTheClassicAmount) {
    // The minimum of InBack lies at x = 2c / (3(c + 1)).
    double x = 2 * kBack / (3 * (kBack + 1));
    // Here x is about 0.42 and the curve about -0.1, just below the bound that follows.
    EXPECT_NEAR(evaluateEase(Ease::InBack, static_cast<float>(x)), backIn(x), 1e-6);
    EXPECT_LT(evaluateEase(Ease::InBack, static_cast<float>(x)), -0.099);
}

}  // namespace
}  // namespace sl
