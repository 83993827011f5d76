#include "platform/gl/ViewVolume.h"

#include <cmath>

namespace Platform::Gl {

WorldBox WorldBox::Around(const MeshBounds& bounds, const Matrix4& toWorld) {
    const Matrix4& m = toWorld;
    const Vec3 c = bounds.Center();
    const Vec3 h = bounds.Size() * 0.5f;
    const auto centre = [&](int row) {
        return m.At(row, 0) * c.x + m.At(row, 1) * c.y + m.At(row, 2) * c.z + m.At(row, 3);
    };
    const auto reach = [&](int row) {
        return std::abs(m.At(row, 0)) * h.x + std::abs(m.At(row, 1)) * h.y +
               std::abs(m.At(row, 2)) * h.z;
    };
    return {{centre(0), centre(1), centre(2)}, {reach(0), reach(1), reach(2)}};
}

ViewVolume::ViewVolume(const Matrix4& viewProjection) {
    // A point is seen where −w ≤ x, y, z ≤ w in clip space: each bound is a plane of the world,
    // the sum or difference of the matrix's last row and one other.
    const Matrix4& m = viewProjection;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = 0; sign < 2; ++sign) {
            const float s = sign == 0 ? 1.0f : -1.0f;
            const auto plane = [&](int column) { return m.At(3, column) + s * m.At(axis, column); };
            sides_[axis * 2 + sign] = {{plane(0), plane(1), plane(2)}, plane(3)};
        }
    }
}

bool ViewVolume::MaySee(const WorldBox& box) const {
    for (const Side& side : sides_) {
        const Vec3 n = side.normal;
        const float reach =
            std::abs(n.x) * box.half.x + std::abs(n.y) * box.half.y + std::abs(n.z) * box.half.z;
        if (Dot(n, box.centre) + side.offset + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace Platform::Gl
