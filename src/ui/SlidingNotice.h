#pragma once

#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"

namespace Platform {
class UiRect;
}

namespace Crashyard::UI {

// A short notice that slides out from where the layout rests it, stays a moment and slides back:
// "Not enough coins!" under the menu's top bar, "No video available right now" from the top of
// the screen. Hidden mid-slide, it goes back to its place, out of sight when shown again.
class SlidingNotice final : public Platform::Behaviour {
public:
    // The slide out, the stay and the slide back each take this long.
    static constexpr float SlideDuration = 1.2f;
    // The notice slides by the screen's height over this, in pixels.
    static constexpr int SlideDivisor = 14;

    // Down and straight back up; a second Show meanwhile slides by as much again from wherever
    // the notice is at that moment.
    void Show();
    // How far the notice slides, in screen pixels.
    int SlideDistance() const;
    void OnDisable() override;

private:
    Platform::Task SlideDownAndBack();
    void SlideBy(float pixels);
    void PutAtRest();
    Platform::UiRect* Rect() const;

    Platform::Vec2 restingPosition{};
    bool restingPositionKept = false;
};

}  // namespace Crashyard::UI
