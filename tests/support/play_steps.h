// Play-throughs at each frame step the game must work at: 1/30, 1/60 and
// 1/120 s. A fixture derives from SteppedTest and starts its games with
// step() (or playOptions()); AtEachStep<Fixture> makes it a parameterised
// suite over the steps, instantiated with INSTANTIATE_TEST_SUITE_P(Steps,
// Suite, ::testing::ValuesIn(kPlaySteps), playStepName).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/harness/play.h"

namespace sl::test {

inline const std::vector<float> kPlaySteps = {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 120.0f};

// "At30Hz", "At60Hz", "At120Hz".
inline std::string playStepName(const ::testing::TestParamInfo<float>& info) {
    return "At" + std::to_string(static_cast<int>(1.0f / info.param + 0.5f)) + "Hz";
}

class SteppedTest : public ::testing::Test {
protected:
    virtual float step() const { return 1.0f / 60.0f; }
    PlayOptions playOptions() const {
        PlayOptions o;
        o.fixedStep = step();
        return o;
    }
};

template <class Fixture>
class AtEachStep : public Fixture, public ::testing::WithParamInterface<float> {
protected:
    float step() const override { return this->GetParam(); }
};

}  // namespace sl::test
