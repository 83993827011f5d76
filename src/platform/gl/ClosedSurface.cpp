#include "platform/gl/ClosedSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "platform/gl/WordsHash.h"

namespace Platform::Gl {

namespace {

// Faces meet where their corners stand, whatever else the corners carry, and a seam where a
// round shape closes on itself stands a rounding error apart: places are told apart on a grid far
// finer than anything the eye sees. Each place met gets a number, and an edge is the pair of its
// ends' numbers, the lower first.
using GridPlace = std::array<std::uint32_t, 3>;
using SurfaceEdge = std::uint64_t;

constexpr float GridStepsAcross = 65536.0f;

GridPlace OnGrid(Vec3 p, float step) {
    const auto snap = [step](float value) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(value / step)));
    };
    return {snap(p.x), snap(p.y), snap(p.z)};
}

// The number of each corner's place on the grid: corners at one place share a number.
std::vector<std::uint32_t> PlaceNumbers(const Mesh& mesh) {
    const Vec3 size = mesh.Bounds().Size();
    const float step = std::max({size.x, size.y, size.z, 1e-6f}) / GridStepsAcross;
    std::unordered_map<GridPlace, std::uint32_t, WordsHash> numbers;
    numbers.reserve(mesh.positions.size());
    std::vector<std::uint32_t> placeOf(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto next = static_cast<std::uint32_t>(numbers.size());
        placeOf[i] = numbers.try_emplace(OnGrid(mesh.positions[i], step), next).first->second;
    }
    return placeOf;
}

// How the faces of one edge go round it: each counts +1 one way round and −1 the other, so the
// faces of a closed surface sum to nothing. `face` is one of them.
struct EdgeFaces {
    int balance = 0;
    std::size_t face = 0;
};

// Calls `visit(edge, forward, face)` for each edge of each face that is not squeezed to a point
// (a face squeezed to a line at a sphere's pole).
template <typename Visit>
void WalkEdges(const Mesh& mesh, Visit&& visit) {
    const std::vector<std::uint32_t> placeOf = PlaceNumbers(mesh);
    const auto walk = [&](std::uint32_t from, std::uint32_t to, std::size_t face) {
        const std::uint32_t a = placeOf[from];
        const std::uint32_t b = placeOf[to];
        if (a == b) {
            return;
        }
        const bool forward = a < b;
        const std::uint64_t low = forward ? a : b;
        const std::uint64_t high = forward ? b : a;
        visit(SurfaceEdge{low << 32 | high}, forward, face);
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        walk(mesh.indices[i], mesh.indices[i + 1], i / 3);
        walk(mesh.indices[i + 1], mesh.indices[i + 2], i / 3);
        walk(mesh.indices[i + 2], mesh.indices[i], i / 3);
    }
}

// Faces joined along their edges into pieces, each named by one of its faces.
class FacePieces {
public:
    explicit FacePieces(std::size_t faces) : named_(faces) {
        std::iota(named_.begin(), named_.end(), std::size_t{0});
    }
    std::size_t Of(std::size_t face) {
        while (named_[face] != face) {
            named_[face] = named_[named_[face]];
            face = named_[face];
        }
        return face;
    }
    void Join(std::size_t a, std::size_t b) { named_[Of(a)] = Of(b); }

private:
    std::vector<std::size_t> named_;
};

// Copies a face, with its corners the first time one is met, into `part`.
class PartBuilder {
public:
    PartBuilder(const Mesh& mesh, Mesh& part)
        : mesh_(mesh), part_(part), corners_(mesh.positions.size(), Unmet) {}
    void AddFace(std::size_t face) {
        for (std::size_t k = 0; k < 3; ++k) {
            part_.indices.push_back(Corner(mesh_.indices[face * 3 + k]));
        }
    }

private:
    static constexpr std::uint32_t Unmet = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t Corner(std::uint32_t index) {
        if (corners_[index] == Unmet) {
            corners_[index] = static_cast<std::uint32_t>(part_.positions.size());
            part_.positions.push_back(mesh_.positions[index]);
            if (index < mesh_.normals.size()) {
                part_.normals.push_back(mesh_.normals[index]);
            }
            if (index < mesh_.uvs.size()) {
                part_.uvs.push_back(mesh_.uvs[index]);
            }
            if (index < mesh_.colors.size()) {
                part_.colors.push_back(mesh_.colors[index]);
            }
        }
        return corners_[index];
    }
    const Mesh& mesh_;
    Mesh& part_;
    std::vector<std::uint32_t> corners_;
};

}  // namespace

bool IsClosedSurface(const Mesh& mesh) {
    if (mesh.indices.size() < 3) {
        return false;
    }
    std::unordered_map<SurfaceEdge, int> balance;
    balance.reserve(mesh.indices.size());
    WalkEdges(mesh, [&](const SurfaceEdge& edge, bool forward, std::size_t) {
        balance[edge] += forward ? 1 : -1;
    });
    return std::all_of(balance.begin(), balance.end(),
                       [](const auto& entry) { return entry.second == 0; });
}

SolidsAndSheets PartSolidsFromSheets(const Mesh& mesh) {
    const std::size_t faces = mesh.indices.size() / 3;
    FacePieces pieces(faces);
    std::unordered_map<SurfaceEdge, EdgeFaces> edges;
    edges.reserve(mesh.indices.size());
    WalkEdges(mesh, [&](const SurfaceEdge& edge, bool forward, std::size_t face) {
        const auto [found, first] = edges.try_emplace(edge, EdgeFaces{0, face});
        found->second.balance += forward ? 1 : -1;
        if (!first) {
            pieces.Join(face, found->second.face);
        }
    });
    std::vector<bool> open(faces, false);
    for (const auto& [edge, met] : edges) {
        if (met.balance != 0) {
            open[pieces.Of(met.face)] = true;
        }
    }
    SolidsAndSheets parts;
    PartBuilder solids(mesh, parts.solids);
    PartBuilder sheets(mesh, parts.sheets);
    for (std::size_t face = 0; face < faces; ++face) {
        (open[pieces.Of(face)] ? sheets : solids).AddFace(face);
    }
    return parts;
}

}  // namespace Platform::Gl
