// The world convention: Euler order, handedness, matrix round trips.
#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace sl {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerAppliesZThenXThenY) {
    Quat q = Quat::euler({90, 90, 0});
    // x first turns forward (+z) down to -y... then y turns it; right (+x)
    // is only turned by y: to -z.
    expectNear(q * Vec3{1, 0, 0}, {0, 0, -1});
    expectNear(q * Vec3{0, 0, 1}, {0, -1, 0});
    Quat z = Quat::euler({0, 0, 90});
    expectNear(z * Vec3{1, 0, 0}, {0, 1, 0});  // left-handed: +z rotation turns x to y
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 0, 45}, {350, 10, 200}, {89, 0, 0}, {0, 180, 0}};
    for (Vec3 e : cases) {
        Quat q = Quat::euler(e);
        Quat back = Quat::euler(q.eulerAngles());
        EXPECT_LT(angleBetween(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(MathTest, TrsMatrixAndInverseRoundTrip) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler({10, 40, 70}), {2, 3, 4});
    Vec3 p{0.5f, -1, 2};
    expectNear(inverse(m).transformPoint(m.transformPoint(p)), p);
}

TEST(MathTest, LookRotationPointsForwardAtTheTarget) {
    Quat q = Quat::lookRotation({1, 0, 1});
    expectNear(q * Vec3::forward(), normalize(Vec3{1, 0, 1}));
    expectNear(q * Vec3::up(), {0, 1, 0});
}

}  // namespace
}  // namespace sl
