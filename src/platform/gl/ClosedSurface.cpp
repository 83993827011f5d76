#include "platform/gl/ClosedSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/gl/WordsHash.h"

namespace Platform::Gl {

namespace {

// An edge from one corner's place to another's. Faces meet where their corners stand, whatever
// else the corners carry, and a seam where a round shape closes on itself stands a rounding
// error apart: places are told apart on a grid far finer than anything the eye sees.
using SurfaceEdge = std::array<std::uint32_t, 6>;
using GridPlace = std::array<std::uint32_t, 3>;

constexpr float GridStepsAcross = 65536.0f;

GridPlace OnGrid(Vec3 p, float step) {
    const auto snap = [step](float value) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(value / step)));
    };
    return {snap(p.x), snap(p.y), snap(p.z)};
}

}  // namespace

bool IsClosedSurface(const Mesh& mesh) {
    if (mesh.indices.size() < 3) {
        return false;
    }
    const Vec3 size = mesh.Bounds().Size();
    const float step = std::max({size.x, size.y, size.z, 1e-6f}) / GridStepsAcross;
    // Each edge counts +1 one way round and −1 the other: a closed surface sums to nothing.
    std::unordered_map<SurfaceEdge, int, WordsHash> balance;
    const auto walk = [&](std::uint32_t from, std::uint32_t to) {
        const GridPlace a = OnGrid(mesh.positions[from], step);
        const GridPlace b = OnGrid(mesh.positions[to], step);
        if (a == b) {
            return;  // a face squeezed to a line at a sphere's pole
        }
        const bool forward = a < b;
        const GridPlace& low = forward ? a : b;
        const GridPlace& high = forward ? b : a;
        balance[{low[0], low[1], low[2], high[0], high[1], high[2]}] += forward ? 1 : -1;
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        walk(mesh.indices[i], mesh.indices[i + 1]);
        walk(mesh.indices[i + 1], mesh.indices[i + 2]);
        walk(mesh.indices[i + 2], mesh.indices[i]);
    }
    for (const auto& [edge, count] : balance) {
        if (count != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace Platform::Gl
