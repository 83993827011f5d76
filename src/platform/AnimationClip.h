#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace Platform {

template <class T>
struct Keyframe {
    float time = 0.0f;
    T value{};
};

// The keys of one body part, addressed by its path from the animator's object ("Body/ArmR";
// empty for the animator's own object). Values between keys are interpolated linearly; before
// the first key the first value holds, after the last the last. A rotation is keyed either as
// Euler angles in degrees, interpolated angle by angle so a key of 360 after 0 is a whole turn,
// or as quaternions, which take the shorter way; Euler keys win when a track has both.
struct AnimationTrack {
    std::string path;
    std::vector<Keyframe<Vec3>> positions;
    std::vector<Keyframe<Vec3>> eulerAngles;
    std::vector<Keyframe<Quat>> rotations;
    std::vector<Keyframe<Vec3>> scales;

    AnimationTrack& Position(float time, Vec3 localPosition);
    AnimationTrack& Rotation(float time, Vec3 localEulerDegrees);
    AnimationTrack& Rotation(float time, Quat localRotation);
    AnimationTrack& Scale(float time, Vec3 localScale);

    bool AnimatesPosition() const { return !positions.empty(); }
    bool AnimatesRotation() const { return !eulerAngles.empty() || !rotations.empty(); }
    bool AnimatesScale() const { return !scales.empty(); }

    std::optional<Vec3> SamplePosition(float time) const;
    std::optional<Quat> SampleRotation(float time) const;
    std::optional<Vec3> SampleScale(float time) const;
};

// A named moment of a clip ("BallPitched", the frame the ball leaves the hand); the animator
// raises it when the playing clip passes its time.
struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

// A motion of a jointed figure: keyed tracks on its body parts, a length in seconds, whether it
// loops, and events placed at times. Built by code:
//   auto pitch = std::make_shared<AnimationClip>("Pitch", 1.2f);
//   pitch->Track("Body/ArmR").Rotation(0, {0, 0, 0}).Rotation(0.5f, {-150, 0, 0});
//   pitch->AddEvent(0.55f, "BallPitched");
class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // The track of the part at `path`, added when there is none yet.
    AnimationTrack& Track(std::string_view path);
    const std::deque<AnimationTrack>& Tracks() const { return tracks_; }

    // Events are kept in time order; a time outside the clip is moved to its nearer end.
    AnimationClip& AddEvent(float time, std::string name);
    const std::vector<AnimationEvent>& Events() const { return events_; }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::deque<AnimationTrack> tracks_;  // a track handed out stays where it is
    std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace Platform
