/*
 * Builds smooth cubic curves through given points, evaluates them, and turns distances along them
 * into parameters. AutoConstruct computes the handles; the setters edit single points and mark the
 * length table out of date. Queries by parameter go through SegmentAt to one cubic segment.
 * Queries by distance first get a table from Lengths, which finds it in a cache shared by all
 * splines or samples the curve with Evaluate, and then interpolate in it.
 */
#include "platform/Spline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/FloatBits.h"
#include "platform/Log.h"

namespace Platform {

namespace {

// Samples per segment of the table that turns distances into parameters; enough that travel
// at a constant speed stays well within a hundredth of it on the game's tightest bends.
constexpr int SamplesPerSegment = 128;

// Working precision for solving the handles; each handle is rounded to float once, by Narrow after
// the solve.
struct Vec3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Vec3d operator+(Vec3d a, Vec3d b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3d operator-(Vec3d a, Vec3d b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3d operator*(Vec3d a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
Vec3d operator/(Vec3d a, double s) {
    return {a.x / s, a.y / s, a.z / s};
}
Vec3d Wide(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 Narrow(Vec3d v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// The weights sum to 1; at u = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vec3 Bezier(Vec3 p0, Vec3 h0, Vec3 h1, Vec3 p1, float u) {
    const float v = 1.0f - u;
    return p0 * (v * v * v) + h0 * (3.0f * v * v * u) + h1 * (3.0f * v * u * u) + p1 * (u * u * u);
}

// With respect to u, the parameter within one segment. At u = 0 it is 3 (h0 - p0), so a handle
// lying on its point gives a zero derivative there.
Vec3 BezierDerivative(Vec3 p0, Vec3 h0, Vec3 h1, Vec3 p1, float u) {
    const float v = 1.0f - u;
    return (h0 - p0) * (3.0f * v * v) + (h1 - h0) * (6.0f * v * u) + (p1 - h1) * (3.0f * u * u);
}

// The following handles of a smooth curve through `knots` (at least three): the tridiagonal
// system that makes first and second derivatives meet at every inner knot, with zero second
// derivative at both ends, solved by forward elimination and back substitution.
std::vector<Vec3d> FirstControlPoints(const std::vector<Vec3d>& knots) {
    const std::size_t n = knots.size() - 1;  // segments
    std::vector<Vec3d> rhs(n);
    rhs[0] = knots[0] + knots[1] * 2.0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        rhs[i] = knots[i] * 4.0 + knots[i + 1] * 2.0;
    }
    // The last row is halved so that its off-diagonal entry is 1 like the others, which makes its
    // diagonal 3.5 below.
    rhs[n - 1] = (knots[n - 1] * 8.0 + knots[n]) / 2.0;

    std::vector<Vec3d> solution(n);
    std::vector<double> scratch(n);
    double pivot = 2.0;
    solution[0] = rhs[0] / pivot;
    for (std::size_t i = 1; i < n; ++i) {
        // What elimination leaves above the diagonal, kept for the back substitution. For knots 0,
        // 1, 2 on a line, rhs is 2 and 5, solution[0] = 1, scratch[1] = 0.5, pivot = 3.5 - 0.5 = 3
        // and solution[1] = (5 - 1) / 3 = 4/3.
        scratch[i] = 1.0 / pivot;
        pivot = (i < n - 1 ? 4.0 : 3.5) - scratch[i];
        solution[i] = (rhs[i] - solution[i - 1]) / pivot;
    }
    // Runs from the last row but one to the first, because each row needs the finished value of
    // the row after it. In the same example solution[0] becomes 1 - 4/3 * 0.5 = 1/3.
    for (std::size_t i = 1; i < n; ++i) {
        solution[n - i - 1] = solution[n - i - 1] - solution[n - i] * scratch[n - i];
    }
    return solution;
}

}  // namespace

void Spline::SetPoints(const std::vector<Vec3>& positions) {
    points_.clear();
    for (const Vec3& position : positions) {
        points_.push_back({position, position, position, HandleMode::Mirrored});
    }
    AutoConstruct();
}

void Spline::AutoConstruct() {
    // Comes before the early return, so a spline cut down to one point or none drops its old
    // lengths too.
    Changed();
    for (SplinePoint& point : points_) {
        point.mode = HandleMode::Mirrored;
        point.handleIn = point.position;
        point.handleOut = point.position;
    }
    if (points_.size() < 2) {
        return;
    }
    std::vector<Vec3d> knots;
    knots.reserve(points_.size());
    for (const SplinePoint& point : points_) {
        knots.push_back(Wide(point.position));
    }
    const std::size_t n = knots.size() - 1;
    std::vector<Vec3d> first;
    std::vector<Vec3d> second(n);
    if (n == 1) {
        // Knots 0 and 3 give handles at 1 and 2.
        first = {(knots[0] * 2.0 + knots[1]) / 3.0};
        second[0] = first[0] * 2.0 - knots[0];
    } else {
        first = FirstControlPoints(knots);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // Mirrors the following handle of the inner knot, which keeps the first derivative
            // continuous there. Knots 0, 1, 2 give second[0] = 2 - 4/3 = 2/3.
            second[i] = knots[i + 1] * 2.0 - first[i + 1];
        }
        // The last knot has no following handle to mirror; the midpoint makes the second
        // derivative zero at the end.
        second[n - 1] = (knots[n] + first[n - 1]) / 2.0;
    }
    for (std::size_t i = 0; i < n; ++i) {
        points_[i].handleOut = Narrow(first[i]);
        points_[i + 1].handleIn = Narrow(second[i]);
    }
    // The outer handles of the two ends shape nothing; mirrored, they keep the ends tidy.
    points_.front().handleIn = points_.front().position * 2.0f - points_.front().handleOut;
    points_.back().handleOut = points_.back().position * 2.0f - points_.back().handleIn;
}

// The editing methods return without a change when this is false, so a bad index costs a log line
// and leaves the curve as it was.
bool Spline::ValidIndex(std::size_t index) const {
    if (index < points_.size()) {
        return true;
    }
    Log::Error("Spline point " + std::to_string(index) + " does not exist; the spline has " +
               std::to_string(points_.size()) + " points");
    return false;
}

void Spline::SetPosition(std::size_t index, Vec3 position) {
    if (!ValidIndex(index)) {
        return;
    }
    SplinePoint& point = points_[index];
    // Taken before the position is overwritten, since it is the difference from the old one.
    const Vec3 offset = position - point.position;
    point.position = position;
    point.handleIn += offset;
    point.handleOut += offset;
    Changed();
}

void Spline::SetHandleIn(std::size_t index, Vec3 handle) {
    if (!ValidIndex(index)) {
        return;
    }
    points_[index].handleIn = handle;
    MatchOtherHandle(points_[index], true);
    Changed();
}

void Spline::SetHandleOut(std::size_t index, Vec3 handle) {
    if (!ValidIndex(index)) {
        return;
    }
    points_[index].handleOut = handle;
    MatchOtherHandle(points_[index], false);
    Changed();
}

void Spline::SetHandleMode(std::size_t index, HandleMode mode) {
    if (!ValidIndex(index)) {
        return;
    }
    points_[index].mode = mode;
    MatchOtherHandle(points_[index], false);
    Changed();
}

// Reads the handle that was just set and rewrites the opposite one, so the caller must store the
// new handle first.
void Spline::MatchOtherHandle(SplinePoint& point, bool movedIn) {
    const Vec3 moved = movedIn ? point.handleIn : point.handleOut;
    Vec3& other = movedIn ? point.handleOut : point.handleIn;
    switch (point.mode) {
        case HandleMode::Free:
            return;
        case HandleMode::Mirrored:
            // A point at 5 with its moved handle at 7 puts the other at 3.
            other = point.position * 2.0f - moved;
            return;
        case HandleMode::Aligned: {
            const Vec3 direction = Normalized(point.position - moved);
            if (direction == Vec3{}) {
                return;  // a handle on its point has no direction to align to
            }
            // The length is read from the old handle before it is overwritten. With the point at
            // 0, the moved handle at 2 and the other 3 away, the other lands at -3.
            other = point.position + direction * Distance(other, point.position);
            return;
        }
    }
}

// Needs at least one segment, since segments - 1 would wrap around at zero; Evaluate and Tangent
// check that first. With 4 segments, t = 0.6 scales to 2.4: segment 2, local 0.4. t = 1 scales to
// 4, which the min holds to segment 3 with local 1, the end of the curve.
std::size_t Spline::SegmentAt(float t, float& local) const {
    const std::size_t segments = SegmentCount();
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    const std::size_t segment =
        std::min(static_cast<std::size_t>(std::floor(scaled)), segments - 1);
    local = scaled - static_cast<float>(segment);
    return segment;
}

Vec3 Spline::Evaluate(float t) const {
    if (points_.empty()) {
        return {};
    }
    if (points_.size() == 1) {
        return points_.front().position;
    }
    float local = 0.0f;
    const std::size_t i = SegmentAt(t, local);
    const SplinePoint& a = points_[i];
    const SplinePoint& b = points_[i + 1];
    return Bezier(a.position, a.handleOut, b.handleIn, b.position, local);
}

Vec3 Spline::Tangent(float t) const {
    if (points_.size() < 2) {
        return {};
    }
    float local = 0.0f;
    const std::size_t i = SegmentAt(t, local);
    const SplinePoint& a = points_[i];
    const SplinePoint& b = points_[i + 1];
    // The local parameter runs SegmentCount() times as fast as t, so the chain rule asks for this
    // factor.
    return BezierDerivative(a.position, a.handleOut, b.handleIn, b.position, local) *
           static_cast<float>(SegmentCount());
}

// A ball flies the same few paths again and again (every pitch of a kind leaves the same hand for
// the same bat): the tables of the last paths measured are kept, and a spline through exactly the
// same points and handles takes its table from them rather than measuring the curve again.
class Spline::RecentLengthTables {
public:
    // Compares with the entries one by one and stamps a hit as the latest used, which protects it
    // from being replaced in Keep.
    std::shared_ptr<const LengthTable> Find(const std::vector<SplinePoint>& points) {
        for (Entry& entry : entries_) {
            if (SamePoints(entry.points, points)) {
                entry.lastUse = ++uses_;
                return entry.table;
            }
        }
        return nullptr;
    }

    // Lengths calls this only after Find has missed, so the same points are not stored twice. When
    // full, the entry unused for longest is overwritten.
    void Keep(const std::vector<SplinePoint>& points, std::shared_ptr<const LengthTable> table) {
        if (entries_.size() < Capacity) {
            entries_.push_back({points, std::move(table), ++uses_});
            return;
        }
        Entry& oldest =
            *std::min_element(entries_.begin(), entries_.end(),
                              [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        oldest = {points, std::move(table), ++uses_};
    }

private:
    // Enough for every pitch of both sides and the throws at the windows in a match.
    static constexpr std::size_t Capacity = 32;

    // Holds its own copy of the points, so later edits to a spline cannot change the key of a
    // stored table.
    struct Entry {
        std::vector<SplinePoint> points;
        std::shared_ptr<const LengthTable> table;
        std::uint64_t lastUse = 0;
    };

    // Bit for bit: a table measured on other numbers could put a ball elsewhere.
    static bool SameBits(Vec3 a, Vec3 b) {
        return FloatBits(a.x) == FloatBits(b.x) && FloatBits(a.y) == FloatBits(b.y) &&
               FloatBits(a.z) == FloatBits(b.z);
    }

    // Lists of different sizes do not match. The mode is left out because it only guides edits;
    // the curve depends on positions and handles alone.
    static bool SamePoints(const std::vector<SplinePoint>& a, const std::vector<SplinePoint>& b) {
        return std::equal(
            a.begin(), a.end(), b.begin(), b.end(), [](const SplinePoint& p, const SplinePoint& q) {
                return SameBits(p.position, q.position) && SameBits(p.handleIn, q.handleIn) &&
                       SameBits(p.handleOut, q.handleOut);
            });
    }

    std::vector<Entry> entries_;
    std::uint64_t uses_ = 0;
};

const Spline::LengthTable& Spline::Lengths() const {
    // Edits only set the flag, so several in a row cost one lookup at the next query.
    if (lengthsDirty_ || !lengths_) {
        lengthsDirty_ = false;
        // One cache for all splines. Each spline also shares ownership of its table, so replacing
        // a cache entry does not free a table still in use.
        static RecentLengthTables recent;
        lengths_ = recent.Find(points_);
        if (!lengths_) {
            lengths_ = std::make_shared<const LengthTable>(MeasureLengths());
            recent.Keep(points_, lengths_);
        }
    }
    return *lengths_;
}

// Adds up straight chords between samples evenly spaced in t. Two segments give count = 256 and
// 257 entries, the first at distance 0; fewer than two points give an empty table, which callers
// check for.
Spline::LengthTable Spline::MeasureLengths() const {
    LengthTable lengths;
    if (points_.size() < 2) {
        return lengths;
    }
    const int count = static_cast<int>(SegmentCount()) * SamplesPerSegment;
    lengths.reserve(static_cast<std::size_t>(count) + 1);
    // Summed in double so that rounding does not pile up over hundreds of small steps.
    double travelled = 0.0;
    Vec3 previous = Evaluate(0.0f);
    lengths.push_back({0.0f, 0.0f});
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const Vec3 here = Evaluate(t);
        travelled += Distance(previous, here);
        previous = here;
        lengths.push_back({t, static_cast<float>(travelled)});
    }
    return lengths;
}

float Spline::Length() const {
    const LengthTable& lengths = Lengths();
    return lengths.empty() ? 0.0f : lengths.back().distance;
}

float Spline::ParameterAtDistance(float distance) const {
    const LengthTable& lengths = Lengths();
    if (lengths.empty() || distance <= 0.0f) {
        return 0.0f;
    }
    if (distance >= lengths.back().distance) {
        return 1.0f;
    }
    // The early returns leave a distance above 0 and below the total, so the result is neither the
    // first sample nor the end, and both neighbours exist.
    const auto after =
        std::upper_bound(lengths.begin(), lengths.end(), distance,
                         [](float d, const Sample& sample) { return d < sample.distance; });
    const Sample& high = *after;
    const Sample& low = *(after - 1);
    // Treats t as linear in distance between neighbours. With low at t 0.25, distance 2, and high
    // at t 0.5, distance 4, distance 3 gives share 0.5 and t 0.375.
    const float span = high.distance - low.distance;
    const float share = span > 0.0f ? (distance - low.distance) / span : 0.0f;
    return low.t + (high.t - low.t) * share;
}

Vec3 Spline::PositionAtDistance(float distance) const {
    return Evaluate(ParameterAtDistance(distance));
}

// Still the derivative by t, not by distance, so its length need not be 1.
Vec3 Spline::TangentAtDistance(float distance) const {
    return Tangent(ParameterAtDistance(distance));
}

}  // namespace Platform
