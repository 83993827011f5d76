/*
 * Computes a tween's progress from its elapsed share of time, and gives each curve a printable
 * name. ApplyEase answers both ends itself and hands what lies strictly between them to Curve,
 * which holds the short formulas and calls helpers for elastic and bounce. Everything here is a
 * pure function with no shared state, so calls may come in any order.
 */
#include "platform/Easing.h"

#include <cmath>

#include "platform/Math.h"
#include "platform/PortableMath.h"

namespace Platform {

namespace {

constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 2.0f * Pi / 3.0f;
constexpr float ElasticPeriodInOut = 2.0f * Pi / 4.5f;

// Four parabolas of one steepness, moved along and lifted so that they meet at 1. Since 7.5625 is
// 2.75 squared, the first reaches 1 at t = 1 / 2.75; there the second gives 0.5 * 0.5 + 0.75,
// again 1. Changing one constant alone opens a jump at a seam.
float OutBounce(float t) {
    constexpr float strength = 7.5625f;
    constexpr float width = 2.75f;
    if (t < 1.0f / width) {
        return strength * t * t;
    }
    if (t < 2.0f / width) {
        t -= 1.5f / width;
        return strength * t * t + 0.75f;
    }
    if (t < 2.5f / width) {
        t -= 2.25f / width;
        return strength * t * t + 0.9375f;
    }
    t -= 2.625f / width;
    return strength * t * t + 0.984375f;
}

// A sine under a decay that halves with every tenth of t. At t = 0 the sine is -1, giving 0; at t
// = 1 the formula leaves about 1.0005, which ApplyEase keeps from showing.
float OutElastic(float t) {
    return Exp2(-10.0f * t) * Sin((t * 10.0f - 0.75f) * ElasticPeriod) + 1.0f;
}

// Equals 1 - OutElastic(1 - t): the swing grows towards the end instead of fading from the start.
float InElastic(float t) {
    return -Exp2(10.0f * t - 10.0f) * Sin((t * 10.0f - 10.75f) * ElasticPeriod);
}

// Both halves share one wave, which is -1 at t = 0.5, so each branch gives 0.5 there and the curve
// has no jump.
float InOutElastic(float t) {
    const float wave = Sin((20.0f * t - 11.125f) * ElasticPeriodInOut);
    if (t < 0.5f) {
        return -(Exp2(20.0f * t - 10.0f) * wave) / 2.0f;
    }
    return Exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - Cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return Sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return -(Cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        // Goes below 0 until t passes about 0.63, with a lowest value near -0.1, so callers must
        // accept results outside 0..1.
        case Ease::InBack:
            return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot);
        }
        // Each half runs on its own u, 0..1 and then -1..0; both give 0.5 at the middle.
        case Ease::InOutBack: {
            constexpr float c = BackOvershootInOut;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((c + 1.0f) * u - c) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        // The bounce formula exists only as an ease-out; the other two mirror or halve it.
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator; it then moves linearly.
    return t;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    // The ends are exact whatever the curve's arithmetic gives, so a tween lands on its value.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Curve(ease, t);
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "Unknown";
}

}  // namespace Platform
