#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace Platform {

// How the two handles of a spline point go together when one of them is moved.
enum class HandleMode {
    Free,      // each handle moves on its own
    Aligned,   // the other handle turns to point the opposite way and keeps its length
    Mirrored,  // the other handle becomes the mirror image through the point
};

// One point of a spline with its two handles, all in world coordinates: `handleIn` shapes the
// segment that arrives at the point, `handleOut` the one that leaves it.
struct SplinePoint {
    Vec3 position{};
    Vec3 handleIn{};
    Vec3 handleOut{};
    HandleMode mode = HandleMode::Mirrored;
};

// A cubic Bézier spline through its points, held by a scene object (a ball makes one per
// flight and destroys it after). Segment i runs from point i via its following handle and the
// preceding handle of point i + 1 to point i + 1. The parameter t runs 0..1 over the whole
// spline, an equal share per segment; distances run along the curve, for travel at a constant
// speed.
class Spline final : public Behaviour {
public:
    // Replaces the points and builds smooth handles through them (see AutoConstruct).
    void SetPoints(const std::vector<Vec3>& positions);
    // Smooth handles for the current points, every point Mirrored. Two points make a straight
    // segment with handles at a third and two thirds of it; more points make the curve whose
    // first and second derivatives are continuous at every inner point, with no bending at the
    // two ends.
    void AutoConstruct();

    std::size_t PointCount() const { return points_.size(); }
    std::size_t SegmentCount() const { return points_.size() < 2 ? 0 : points_.size() - 1; }
    const SplinePoint& Point(std::size_t index) const { return points_.at(index); }

    // Moves the point and its handles with it.
    void SetPosition(std::size_t index, Vec3 position);
    // Moves one handle; an Aligned or Mirrored point moves its other handle to match.
    void SetHandleIn(std::size_t index, Vec3 handle);
    void SetHandleOut(std::size_t index, Vec3 handle);
    // Aligned and Mirrored take effect at once: the preceding handle is set to match the
    // following one.
    void SetHandleMode(std::size_t index, HandleMode mode);

    Vec3 Evaluate(float t) const;
    // The derivative with respect to t (its direction is the direction of travel).
    Vec3 Tangent(float t) const;
    float Length() const;
    // The parameter, point and tangent `distance` along the curve from the first point, held to
    // the ends.
    float ParameterAtDistance(float distance) const;
    Vec3 PositionAtDistance(float distance) const;
    Vec3 TangentAtDistance(float distance) const;

private:
    struct Sample {
        float t;
        float distance;
    };
    using LengthTable = std::vector<Sample>;
    class RecentLengthTables;

    bool ValidIndex(std::size_t index) const;
    void Changed() { lengthsDirty_ = true; }
    void MatchOtherHandle(SplinePoint& point, bool movedIn);
    // Segment and local parameter of a spline parameter.
    std::size_t SegmentAt(float t, float& local) const;
    // The table of distances along the curve, measured when first asked for after a change.
    const LengthTable& Lengths() const;
    LengthTable MeasureLengths() const;

    std::vector<SplinePoint> points_;
    mutable std::shared_ptr<const LengthTable> lengths_;
    mutable bool lengthsDirty_ = true;
};

}  // namespace Platform
