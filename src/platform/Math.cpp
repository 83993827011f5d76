#include "platform/Math.h"

#include <algorithm>

#include "platform/PortableMath.h"

namespace Platform {

namespace {
Quat AboutUnitAxis(float degrees, Vec3 unit) {
    const float half = degrees * DegToRad * 0.5f;
    const auto [s, c] = SinCos(half);
    return {unit.x * s, unit.y * s, unit.z * s, c};
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    return AboutUnitAxis(degrees, Normalized(axis));
}

// The axes are whole already (normalising them changes no bit), and a spinning ball turns
// through here every frame.
Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    const Quat qx = AboutUnitAxis(xDeg, {1, 0, 0});
    const Quat qy = AboutUnitAxis(yDeg, {0, 1, 0});
    const Quat qz = AboutUnitAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

namespace {
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): rotation = Ry * Rx * Rz.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    // atan2 against the cosine from the other entries stays exact near a straight up or down
    // pitch, where asin loses its precision.
    const float cosX = Hypot(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    float ex = Atan2(sinX, cosX);
    float ey = 0.0f;
    float ez = 0.0f;
    if (cosX > 1e-4f) {
        ey = Atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = Atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = Atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    return {WrapDegrees(ex * RadToDeg), WrapDegrees(ey * RadToDeg), WrapDegrees(ez * RadToDeg)};
}

Quat Normalized(Quat q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < 1e-12f) {
        return Quat::Identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quat Slerp(Quat a, Quat b, float t) {
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    if (cosine > 0.9995f) {
        return Normalized(Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                               a.w + (b.w - a.w) * t});
    }
    const float theta = Acos(cosine);
    const float sinTheta = Sin(theta);
    const float wa = Sin((1.0f - t) * theta) / sinTheta;
    const float wb = Sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Angle(Quat a, Quat b) {
    // atan2 of the difference's parts keeps small angles exact, where acos of a dot near 1 cannot.
    const Quat d = a.Inverse() * b;
    const float vector = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * Atan2(vector, std::abs(d.w)) * RadToDeg;
}

}  // namespace Platform
