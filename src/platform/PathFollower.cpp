/*
 * Moves an object along a spline: Update adds speed times frame time to the distance travelled,
 * and PlaceAt turns that distance into a position and, if asked, a rotation. Progress is kept as a
 * share of the spline's length, paired with placedAt_, the game time it belongs to. DistanceAt and
 * PositionAt work onwards from that pair, so a change to the share needs MarkPlaced with it, or
 * they would count travel from the wrong instant.
 */
#include "platform/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace Platform {

namespace {

// The rotation that turns +z to `forward` and keeps +y as near to `up` as it can.
Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = Normalized(forward);
    Vec3 r = Normalized(Cross(up, f));
    // With forward parallel to up the cross product vanishes, so +z stands in for up: forward (0,
    // 1, 0) gives r = (-1, 0, 0) and u = (0, 0, 1).
    if (r == Vec3{}) {
        r = Normalized(Cross(Vec3{0, 0, 1}, f));  // travelling straight up or down
    }
    const Vec3 u = Cross(f, r);
    // Columns r, u, f of the rotation matrix to a quaternion.
    const float trace = r.x + u.y + f.z;
    Quat q;
    // Each branch divides by a component that is well away from zero. A half turn about y has
    // trace -1, which would make s zero here; the u.y branch gets s = 4 and y = 1 instead.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return Normalized(q);
}

}  // namespace

// Keeps the share travelled and does not move the object: at 0.5, a new spline of length 20 is
// taken up at distance 10 by the next Update.
void PathFollower::SetSpline(Spline* spline) {
    spline_ = Ref<Spline>(spline);
    completed_ = false;
    MarkPlaced();
}

void PathFollower::SetNormalizedPosition(float position) {
    normalizedPosition_ = std::clamp(position, 0.0f, 1.0f);
    completed_ = false;
    MarkPlaced();
    if (const Spline* spline = spline_.Get()) {
        PlaceAt(*spline, normalizedPosition_ * spline->Length());
    }
}

void PathFollower::Update() {
    const Spline* spline = spline_.Get();
    if (spline == nullptr || completed_ || spline->PointCount() == 0) {
        return;
    }
    const float length = spline->Length();
    // Length 20, share 0.25, speed 4 and a frame of 0.5 s give 5 + 2 = 7, stored as 0.35.
    const float travelled = normalizedPosition_ * length + speed_ * GetEngine().GetTime().deltaTime;
    MarkPlaced();
    if (travelled < length) {
        // A negative speed runs back to the start and waits there, without completing.
        normalizedPosition_ = length > 0.0f ? std::max(0.0f, travelled / length) : 0.0f;
        PlaceAt(*spline, normalizedPosition_ * length);
        return;
    }
    normalizedPosition_ = 1.0f;
    PlaceAt(*spline, length);
    // Marked before the raise: a listener may give a new spline or reset the position, and
    // that must stand.
    completed_ = true;
    PathCompleted.Raise();
}

void PathFollower::MarkPlaced() {
    if (const Engine* engine = Engine::Current()) {
        placedAt_ = engine->GetTime().gameTime;
    }
}

float PathFollower::DistanceAt(double gameTime) const {
    const Spline* spline = spline_.Get();
    if (spline == nullptr) {
        return 0.0f;
    }
    const float length = spline->Length();
    const float here = normalizedPosition_ * length;
    if (!IsActiveAndEnabled() || completed_) {
        return here;
    }
    // Worked out in double, so a small time difference late in a long game is not rounded away.
    const double travelled =
        static_cast<double>(here) + static_cast<double>(speed_) * (gameTime - placedAt_);
    return static_cast<float>(std::clamp(travelled, 0.0, static_cast<double>(length)));
}

Vec3 PathFollower::PositionAt(double gameTime) const {
    const Spline* spline = spline_.Get();
    return spline != nullptr ? spline->PositionAtDistance(DistanceAt(gameTime))
                             : Object().Position();
}

void PathFollower::PlaceAt(const Spline& spline, float distance) {
    // Equal steps of t need not cover equal distances, so the distance is converted first to keep
    // the speed constant.
    const float t = spline.ParameterAtDistance(distance);
    Object().SetPosition(spline.Evaluate(t));
    if (orientation_ == PathOrientation::FollowTangent) {
        const Vec3 tangent = spline.Tangent(t);
        // A tangent this short gives no direction, so the last rotation stays.
        if (Length(tangent) > 1e-6f) {
            Object().SetRotation(LookRotation(tangent, {0, 1, 0}));
        }
    }
}

}  // namespace Platform
