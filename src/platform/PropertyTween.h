#pragma once

#include <functional>
#include <utility>

#include "platform/Math.h"
#include "platform/TweenCore.h"

namespace Platform::Detail {

inline float Blend(float from, float to, float amount) {
    return from + (to - from) * amount;
}
inline Vec3 Blend(Vec3 from, Vec3 to, float amount) {
    return Lerp(from, to, amount);
}
inline ColorRgba Blend(ColorRgba from, ColorRgba to, float amount) {
    return Lerp(from, to, amount);
}

inline float Offset(float value, float by) {
    return value + by;
}
inline Vec3 Offset(Vec3 value, Vec3 by) {
    return value + by;
}
inline ColorRgba Offset(ColorRgba value, ColorRgba by) {
    return {value.r + by.r, value.g + by.g, value.b + by.b, value.a + by.a};
}

// A tween of one value reached through a getter and a setter: a position, a scale, a colour, a
// fill amount. The start is read when the tween starts; a relative tween ends at start + value.
template <class T>
class PropertyTween final : public TweenCore {
public:
    PropertyTween(std::function<T()> getter, std::function<void(T)> setter, T value, float duration)
        : TweenCore(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          value_(value) {}

protected:
    void Capture() override {
        start_ = getter_();
        end_ = relative ? Offset(start_, value_) : value_;
    }
    void Apply(float eased) override { setter_(Blend(start_, end_, eased)); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T value_;
    T start_{};
    T end_{};
};

}  // namespace Platform::Detail
