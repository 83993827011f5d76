#pragma once

#include <string_view>

namespace Platform {

// The easing curves of tweens (Robert Penner's set). Each maps the share of a tween's time that
// has passed, 0..1, to the share of the way it has moved: 0 at 0 and 1 at 1, overshooting in
// between for Back and Elastic. OutQuad is what a tween uses unless told otherwise.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;

float ApplyEase(Ease ease, float t);
std::string_view EaseName(Ease ease);

}  // namespace Platform
