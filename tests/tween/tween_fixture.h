// A fresh engine on the tween fixture content, with helpers to make
// objects and read poses.
#pragma once

#include <string>

#include "platform/tween/tween.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {

class TweenTestBase : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("tween"));
        loadScene("Empty");
    }
    Transform& make(const std::string& name, Vec3 position = {}) {
        GameObject* o = engine->createObject(name);
        o->transform().setLocalPosition(position);
        return o->transform();
    }
    void seconds(double s) { engine->runSeconds(s); }
};

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace sl::test
