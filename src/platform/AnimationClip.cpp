/*
 * Keeps keyframes sorted by time and works out the values between them. The builder methods of a
 * track insert into lists that stay in time order, and sampling depends on that order for its
 * binary search. A kind of key that a track lacks samples to nullopt, which lets the caller keep a
 * value of its own. Clips find or add tracks by path and keep their events sorted too.
 */
#include "platform/AnimationClip.h"

#include <algorithm>

namespace Platform {

namespace {

template <class T>
void InsertKey(std::vector<Keyframe<T>>& keys, float time, T value) {
    // A key goes behind those with the same time. With keys at 0, 1, 1 and 2, the value jumps at 1
    // to the key added later.
    const auto at = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe<T>& key) { return t < key.time; });
    keys.insert(at, Keyframe<T>{time, value});
}

// The two keys around `time` and how far between them it lies.
template <class T, class Blend>
std::optional<T> Sample(const std::vector<Keyframe<T>>& keys, float time, Blend blend) {
    if (keys.empty()) {
        return std::nullopt;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const Keyframe<T>& key) { return t < key.time; });
    // Strictly between the first and last key, the search finds neither end, so there is a key
    // before it.
    const auto previous = next - 1;
    const float span = next->time - previous->time;
    // Keys at 1.0 and 3.0 sampled at 1.5 give t = 0.25.
    const float t = span > 0.0f ? (time - previous->time) / span : 1.0f;
    return blend(previous->value, next->value, t);
}

Vec3 LerpVec3(Vec3 a, Vec3 b, float t) {
    return Lerp(a, b, t);
}

}  // namespace

AnimationTrack& AnimationTrack::Position(float time, Vec3 localPosition) {
    InsertKey(positions, time, localPosition);
    return *this;
}

AnimationTrack& AnimationTrack::Rotation(float time, Vec3 localEulerDegrees) {
    InsertKey(eulerAngles, time, localEulerDegrees);
    return *this;
}

AnimationTrack& AnimationTrack::Rotation(float time, Quat localRotation) {
    InsertKey(rotations, time, localRotation);
    return *this;
}

AnimationTrack& AnimationTrack::Scale(float time, Vec3 localScale) {
    InsertKey(scales, time, localScale);
    return *this;
}

std::optional<Vec3> AnimationTrack::SamplePosition(float time) const {
    return Sample(positions, time, LerpVec3);
}

std::optional<Quat> AnimationTrack::SampleRotation(float time) const {
    if (!eulerAngles.empty()) {
        const std::optional<Vec3> euler = Sample(eulerAngles, time, LerpVec3);
        // The angles are blended before the conversion: halfway from 0 to 360 is 180 degrees,
        // while quaternions of both keys would show no turn.
        return Quat::Euler(*euler);
    }
    return Sample(rotations, time, [](Quat a, Quat b, float t) { return Slerp(a, b, t); });
}

std::optional<Vec3> AnimationTrack::SampleScale(float time) const {
    return Sample(scales, time, LerpVec3);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop) {}

AnimationTrack& AnimationClip::Track(std::string_view path) {
    const auto it =
        std::find_if(tracks_.begin(), tracks_.end(),
                     [path](const AnimationTrack& track) { return track.path == path; });
    if (it != tracks_.end()) {
        return *it;
    }
    AnimationTrack& added = tracks_.emplace_back();
    added.path = std::string(path);
    return added;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    // The clamp needs a length that is not negative, which the constructor ensures.
    time = std::clamp(time, 0.0f, length_);
    const auto at =
        std::upper_bound(events_.begin(), events_.end(), time,
                         [](float t, const AnimationEvent& event) { return t < event.time; });
    events_.insert(at, AnimationEvent{time, std::move(name)});
    return *this;
}

}  // namespace Platform
