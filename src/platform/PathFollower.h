#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Spline.h"

namespace Platform {

// Whether a path follower turns its object as it goes.
enum class PathOrientation {
    None,           // the object keeps its rotation
    FollowTangent,  // the object's forward axis (+z) points along the path, +y kept up
};

// Moves its object along a spline at a constant speed in world units per second, in game time,
// while enabled. Reaching the end puts the object exactly on the last point and raises
// PathCompleted, once: not again until the position is set or a new spline given. A spline
// that is destroyed (its object went) simply stops the follower.
//
// It runs before the default update order, so a behaviour of its object sees this frame's
// position in its own Update.
class PathFollower final : public Behaviour {
public:
    static constexpr int FollowerUpdateOrder = -100;

    Event<> PathCompleted;

    void SetSpline(Spline* spline);
    Spline* GetSpline() const { return spline_.Get(); }

    void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
    float Speed() const { return speed_; }

    // The share of the spline's length travelled, 0..1. Setting it moves the object there (when
    // there is a spline) and makes the end reportable again.
    float NormalizedPosition() const { return normalizedPosition_; }
    void SetNormalizedPosition(float position);

    void SetOrientation(PathOrientation orientation) { orientation_ = orientation; }
    PathOrientation Orientation() const { return orientation_; }

    bool HasCompleted() const { return completed_; }

    // Where the follower stands at a game-time instant: from where it stood at the latest frame,
    // on at its speed (or back, for an earlier instant of that frame), held to the spline's ends.
    // A disabled follower stands still. The frame moves in steps; this is the path between them.
    float DistanceAt(double gameTime) const;
    Vec3 PositionAt(double gameTime) const;

    void Update() override;
    int UpdateOrder() const override { return FollowerUpdateOrder; }

private:
    void PlaceAt(const Spline& spline, float distance);
    void MarkPlaced();

    Ref<Spline> spline_;
    float speed_ = 0.0f;
    float normalizedPosition_ = 0.0f;
    PathOrientation orientation_ = PathOrientation::None;
    bool completed_ = false;
    double placedAt_ = 0.0;  // the game time at which it stood at normalizedPosition_
};

}  // namespace Platform
