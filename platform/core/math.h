// Small vector, quaternion and matrix types for scene transforms.
//
// World convention, used everywhere: y up, left-handed (x right, z forward
// into the screen), angles in degrees. Euler angles (x, y, z) are applied z
// first, then x, then y, so q = qy * qx * qz. Matrices are column-major and
// multiply column vectors: p' = M * p.
#pragma once

#include <cmath>

namespace sl {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Equality here and in the types below is exact, component by component, with no tolerance for
    // rounding.
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3& operator+=(Vec3 b) {
        x += b.x, y += b.y, z += b.z;
        return *this;
    }
    Vec3& operator-=(Vec3 b) {
        x -= b.x, y -= b.y, z -= b.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    // An index other than 0 or 1 selects z; there is no range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    static Vec3 zero() { return {0, 0, 0}; }
    static Vec3 one() { return {1, 1, 1}; }
    static Vec3 up() { return {0, 1, 0}; }
    static Vec3 forward() { return {0, 0, 1}; }
    static Vec3 right() { return {1, 0, 0}; }
};

inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// In this convention cross(up, forward) is right: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). Swapping the
// arguments flips the sign.
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) {
    return std::sqrt(dot(a, a));
}
inline float distance(Vec3 a, Vec3 b) {
    return length(a - b);
}
// A vector too short to have a direction becomes zero instead of dividing by almost nothing, so
// callers can test the result's length, as Quat::lookRotation does.
inline Vec3 normalize(Vec3 a) {
    float len = length(a);
    return len > 1e-12f ? a / len : Vec3{};
}
inline Vec3 scaleEach(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// t is not clamped in any of the lerp overloads: lerp(2, 4, 1.5) is 5. Pass t through clamp01 to
// stay between the ends.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(Vec4 a, Vec4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

// Colours are four floats 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color p, Color q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
};
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// A rotation, with x, y, z as the vector part and w as the scalar part. The default is the
// identity. Rotating vectors and building matrices assume unit length.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {0, 0, 0, 1}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    // Euler degrees applied z, then x, then y.
    static Quat euler(Vec3 degrees);
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // Back to Euler degrees in [0, 360), the inverse of euler() up to equivalence.
    Vec3 eulerAngles() const;

    // a * b turns by b first and then by a, the same order as for matrices. The product is not
    // renormalized, so rounding builds up over long chains.
    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vec3 operator*(Quat q, Vec3 v) {
        // v' = v + 2w(u x v) + 2 u x (u x v), with u the vector part.
        Vec3 u{q.x, q.y, q.z};
        // A quarter turn about y, (0, 0.7071, 0, 0.7071), applied to (0, 0, 1) gives t = (1.4142,
        // 0, 0). The result is (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0), so forward turns to
        // right.
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * q.w + cross(u, t);
    }
};

// For a unit quaternion this is the inverse rotation.
inline Quat conjugate(Quat q) {
    return {-q.x, -q.y, -q.z, q.w};
}
// For unit quaternions this is the cosine of half the angle between them, up to sign, which slerp
// and angleBetween build on.
inline float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
Quat normalize(Quat q);
Quat slerp(Quat a, Quat b, float t);
// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);

struct Mat4 {
    // The default is the identity, which the builders rely on: they set only the elements that
    // differ. Translation sits in m[12], m[13] and m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // column-major

    // Column-major indexing: at(0, 3) is m[12]. Neither index is checked.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 identity() { return {}; }
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float halfHeight, float aspect, float nearZ, float farZ);

    // Takes w as 1 and ignores the bottom row, so it suits affine matrices such as those from trs.
    // For a projection use transform() and divide by w.
    Vec3 transformPoint(Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    // Leaves out the translation, as fits directions and offsets; scale still applies, so a unit
    // vector may not stay one.
    Vec3 transformVector(Vec3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }
    Vec4 transform(Vec4 v) const;
    // a * b applies b first, so a parent's matrix goes on the left of its child's.
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

Mat4 inverse(const Mat4& m);

}  // namespace sl
