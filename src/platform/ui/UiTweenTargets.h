#pragma once

#include <functional>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollView.h"

namespace Platform {

// A widget value as a getter and a setter, for a tween to drive (colour, alpha, fill amount,
// position). Both hold the widget weakly: once it is gone the getter reads a default and the
// setter does nothing, so a tween that outlives its widget is harmless.
template <class T>
struct UiTweenTarget {
    std::function<T()> get;
    std::function<void(T)> set;
};

namespace UiTweenTargets {

template <class Widget, class T, class Get, class Set>
UiTweenTarget<T> Make(Widget& widget, Get get, Set set) {
    const Ref<Widget> ref(widget);
    return {[ref, get]() -> T { return ref ? get(*ref) : T{}; },
            [ref, set](T value) {
                if (ref) {
                    set(*ref, value);
                }
            }};
}

inline UiTweenTarget<ColorRgba> Color(UiGraphic& graphic) {
    return Make<UiGraphic, ColorRgba>(
        graphic, [](UiGraphic& g) { return g.Color(); },
        [](UiGraphic& g, ColorRgba c) { g.SetColor(c); });
}

inline UiTweenTarget<float> Alpha(UiGraphic& graphic) {
    return Make<UiGraphic, float>(
        graphic, [](UiGraphic& g) { return g.Alpha(); },
        [](UiGraphic& g, float a) { g.SetAlpha(a); });
}

inline UiTweenTarget<float> Alpha(UiCanvasGroup& group) {
    return Make<UiCanvasGroup, float>(
        group, [](UiCanvasGroup& g) { return g.Alpha(); },
        [](UiCanvasGroup& g, float a) { g.SetAlpha(a); });
}

inline UiTweenTarget<float> FillAmount(UiImage& image) {
    return Make<UiImage, float>(
        image, [](UiImage& i) { return i.FillAmount(); },
        [](UiImage& i, float f) { i.SetFillAmount(f); });
}

// The anchored position in canvas units, as (x, y, 0).
inline UiTweenTarget<Vec3> AnchoredPosition(UiRect& rect) {
    return Make<UiRect, Vec3>(
        rect,
        [](UiRect& r) {
            const Vec2 p = r.AnchoredPosition();
            return Vec3{p.x, p.y, 0.0f};
        },
        [](UiRect& r, Vec3 p) {
            r.SetAnchoredPosition({p.x, p.y});
        });
}

// The pivot's place on the screen in pixels, as (x, y, 0): slides measured in screen pixels.
inline UiTweenTarget<Vec3> ScreenPosition(UiRect& rect) {
    return Make<UiRect, Vec3>(
        rect,
        [](UiRect& r) {
            const Vec2 p = r.ScreenPosition();
            return Vec3{p.x, p.y, 0.0f};
        },
        [](UiRect& r, Vec3 p) {
            r.SetScreenPosition({p.x, p.y});
        });
}

inline UiTweenTarget<float> NormalizedPosition(UiScrollView& scrollView) {
    return Make<UiScrollView, float>(
        scrollView, [](UiScrollView& s) { return s.NormalizedPosition(); },
        [](UiScrollView& s, float p) { s.SetNormalizedPosition(p); });
}

}  // namespace UiTweenTargets

}  // namespace Platform
