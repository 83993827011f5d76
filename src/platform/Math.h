/*
 * Small value types for points, directions, colours and orientations, with the arithmetic that
 * meshes and matrices are built on. Operators and functions return new values; only the compound
 * assignments change their left operand. Length, Distance and Normalized all rest on Dot, and are
 * inline rather than constexpr because they go through std::sqrt.
 */
#pragma once

#include <cmath>

namespace Platform {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // A zero divisor gives infinities or NaN, which is why Normalized tests the length before it
    // divides.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, with no tolerance: results that differ by rounding are unequal, and a NaN
    // component is unequal even to itself.
    constexpr bool operator==(const Vec3&) const = default;

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Cross({1, 0, 0}, {0, 1, 0}) is {0, 0, 1}; swapping the operands flips the sign, so the order
// decides which way a normal faces.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}
inline float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}
// {0, 3, 4} has length 5 and becomes {0, 0.6, 0.8}. A vector too short to have a direction becomes
// zero instead of NaN, so callers may get a result that is not of unit length.
inline Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    return length > 1e-12f ? v / length : Vec3{};
}
// t is not clamped: from 0 to 10, a t of 1.5 gives 15.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const Vec2&) const = default;
};

struct ColorRgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr bool operator==(const ColorRgba&) const = default;

    static constexpr ColorRgba White() { return {1, 1, 1, 1}; }
    static constexpr ColorRgba Black() { return {0, 0, 0, 1}; }
    static constexpr ColorRgba Clear() { return {0, 0, 0, 0}; }
};

constexpr ColorRgba Lerp(ColorRgba a, ColorRgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Unit quaternion. Euler angles are in degrees and applied as Z, then X, then Y (the usual order
// for a Y-up world), so (0, 90, 0) turns about the vertical axis.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // With w at 1 a default Quat is no rotation, which lets Identity() return {}.
    float w = 1.0f;

    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    Vec3 EulerAngles() const;  // degrees, each in [0, 360)
    // Negating the vector part inverts only a quaternion of unit length; there is no division by
    // the squared length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
};

Quat Normalized(Quat q);
Quat Slerp(Quat a, Quat b, float t);
float Angle(Quat a, Quat b);  // degrees between two orientations

}  // namespace Platform
