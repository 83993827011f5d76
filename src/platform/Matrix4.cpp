/*
 * Builds, combines and inverts 4×4 transforms for column vectors: translation sits in column 3 and
 * the perspective terms in row 3. The builders start from the default matrix, which is the
 * identity, or from Rotation, and overwrite only the entries that differ. In a product the
 * right-hand matrix acts first. Points go through MultiplyPoint and directions through
 * MultiplyVector; normals need the inverse transposed, which is how mesh placement uses Inverse
 * and Transposed together.
 */
#include "platform/Matrix4.h"

#include <cmath>

namespace Platform {

Matrix4 Matrix4::Translation(Vec3 offset) {
    Matrix4 result;
    result.At(0, 3) = offset.x;
    result.At(1, 3) = offset.y;
    result.At(2, 3) = offset.z;
    return result;
}

// Expects a unit quaternion, since the diagonal relies on the squares summing to 1. For 90 degrees
// about Y, y and w are about 0.707, so yy and wy are 0.5: At(0, 0) is 0, At(0, 2) is 1 and At(2,
// 0) is −1, which turns +Z to +X.
Matrix4 Matrix4::Rotation(Quat q) {
    const float xx = q.x * q.x;
    const float yy = q.y * q.y;
    const float zz = q.z * q.z;
    const float xy = q.x * q.y;
    const float xz = q.x * q.z;
    const float yz = q.y * q.z;
    const float wx = q.w * q.x;
    const float wy = q.w * q.y;
    const float wz = q.w * q.z;
    Matrix4 result;
    result.At(0, 0) = 1 - 2 * (yy + zz);
    result.At(0, 1) = 2 * (xy - wz);
    result.At(0, 2) = 2 * (xz + wy);
    result.At(1, 0) = 2 * (xy + wz);
    result.At(1, 1) = 1 - 2 * (xx + zz);
    result.At(1, 2) = 2 * (yz - wx);
    result.At(2, 0) = 2 * (xz - wy);
    result.At(2, 1) = 2 * (yz + wx);
    result.At(2, 2) = 1 - 2 * (xx + yy);
    return result;
}

Matrix4 Matrix4::Scaling(Vec3 scale) {
    Matrix4 result;
    result.At(0, 0) = scale.x;
    result.At(1, 1) = scale.y;
    result.At(2, 2) = scale.z;
    return result;
}

Matrix4 Matrix4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Matrix4 result = Rotation(rotation);
    // Gives Translation * Rotation * Scaling without the two products. Scaling whole columns
    // stretches along the object's own axes before the turn; scaling rows would stretch along the
    // axes after it.
    for (int row = 0; row < 3; ++row) {
        result.At(row, 0) *= scale.x;
        result.At(row, 1) *= scale.y;
        result.At(row, 2) *= scale.z;
    }
    result.At(0, 3) = position.x;
    result.At(1, 3) = position.y;
    result.At(2, 3) = position.z;
    return result;
}

Matrix4 Matrix4::Perspective(float fieldOfViewDegrees, float aspect, float nearClip,
                             float farClip) {
    // The cotangent of half the angle: 90 degrees gives tan 45° = 1, so f is 1; a narrower angle
    // gives a larger f and magnifies.
    const float f = 1.0f / std::tan(fieldOfViewDegrees * DegToRad * 0.5f);
    Matrix4 result;
    result.At(0, 0) = f / aspect;
    result.At(1, 1) = f;
    // These two entries send z = −near to −1 and z = −far to 1 after the divide. With near 1 and
    // far 3 they are −2 and −3: z = −1 gives −1 over w = 1, and z = −3 gives 3 over w = 3. Equal
    // clip distances would divide by zero.
    result.At(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    result.At(2, 3) = 2.0f * farClip * nearClip / (nearClip - farClip);
    // Makes w equal −z, so what lies in front has negative z here. The 1 that the identity left in
    // the corner must be cleared as well, or w would be 1 − z.
    result.At(3, 2) = -1.0f;
    result.At(3, 3) = 0.0f;
    return result;
}

// Row 3 stays that of the identity, so w is 1 and size does not change with distance. A halfHeight
// of 5 with aspect 2 maps x = 10 to 1; near 1 and far 3 map z = −1 to −1 and z = −3 to 1.
Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    Matrix4 result;
    result.At(0, 0) = 1.0f / (halfHeight * aspect);
    result.At(1, 1) = 1.0f / halfHeight;
    result.At(2, 2) = -2.0f / (farClip - nearClip);
    result.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * other.At(k, column);
            }
            result.At(row, column) = sum;
        }
    }
    return result;
}

Vec3 Matrix4::MultiplyPoint(Vec3 p) const {
    const float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    const float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    const float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // Affine matrices leave w at 1 and skip the divide. At w = 0 there is no finite point, so the
    // undivided coordinates are returned.
    return w != 0.0f && w != 1.0f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

Vec3 Matrix4::MultiplyVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 Matrix4::Transposed() const {
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result.At(row, column) = At(column, row);
        }
    }
    return result;
}

Matrix4 Matrix4::Inverse() const {
    // Cofactors of the 4×4 (the classic expansion by 2×2 minors).
    const auto& a = m_;
    // Entries are stored already transposed, as the adjugate needs. The same index formulas hold
    // for row-major and column-major storage, because the inverse of a transpose is the transpose
    // of the inverse. A separate array is needed since each entry reads the original values.
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // Expands along the first four stored elements, reusing the cofactors computed above.
    const float determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The cutoff is absolute, so very small scales count as singular too: a uniform 0.00005 has
    // determinant 1.25e-13 and yields the identity, while 0.001 has 1e-9 and is inverted.
    if (std::abs(determinant) < 1e-12f) {
        return Identity();
    }
    Matrix4 result;
    for (int i = 0; i < 16; ++i) {
        result.m_[i] = inv[i] / determinant;
    }
    return result;
}

}  // namespace Platform
