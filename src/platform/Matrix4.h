#pragma once

#include <array>

#include "platform/Math.h"

namespace Platform {

// A 4×4 transform, column-major like OpenGL wants it: Data() can be uploaded as it is. The world
// is Y up and Z forward; Matrix4::TRS matches SceneObject::TransformPoint (scale, then rotate,
// then move).
class Matrix4 {
public:
    constexpr Matrix4() = default;

    static constexpr Matrix4 Identity() { return {}; }
    static Matrix4 Translation(Vec3 offset);
    static Matrix4 Rotation(Quat rotation);
    static Matrix4 Scaling(Vec3 scale);
    static Matrix4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    // Vertical field of view in degrees; clip depth −1..1 (OpenGL).
    static Matrix4 Perspective(float fieldOfViewDegrees, float aspect, float nearClip,
                               float farClip);
    static Matrix4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);

    float At(int row, int column) const { return m_[column * 4 + row]; }
    float& At(int row, int column) { return m_[column * 4 + row]; }
    const float* Data() const { return m_.data(); }

    Matrix4 operator*(const Matrix4& other) const;
    Vec3 MultiplyPoint(Vec3 point) const;    // with perspective divide
    Vec3 MultiplyVector(Vec3 vector) const;  // no translation
    Matrix4 Transposed() const;
    // The identity when the matrix cannot be inverted (a zero scale).
    Matrix4 Inverse() const;

private:
    std::array<float, 16> m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

}  // namespace Platform
