/*
 * Slides a notice along the screen's y axis and back with tweens. Show keeps the resting position
 * and starts a coroutine, which slides by the distance, waits, and slides by the same distance the
 * other way. Disabling the object kills the tweens and restores the kept position.
 */
#include "ui/SlidingNotice.h"

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TweenManager.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace Crashyard::UI {

Platform::UiRect* SlidingNotice::Rect() const {
    return Object().GetBehaviour<Platform::UiRect>();
}

void SlidingNotice::Show() {
    Platform::UiRect* notice = Rect();
    if (notice == nullptr) {
        return;
    }
    // Taken on the first Show alone: a later one may come mid-slide, when the current position is
    // not the resting one.
    if (!restingPositionKept) {
        restingPosition = notice->AnchoredPosition();
        restingPositionKept = true;
    }
    StartCoroutine(SlideDownAndBack());
}

int SlidingNotice::SlideDistance() const {
    const Platform::UiRect* notice = Rect();
    const Platform::UiCanvas* canvas = notice != nullptr ? notice->Canvas() : nullptr;
    // Integer division: a height of 1920 gives 137 pixels. Without a canvas the distance is 0.
    return canvas != nullptr ? canvas->ScreenHeight() / SlideDivisor : 0;
}

void SlidingNotice::OnDisable() {
    // Hiding stops the slide's second half with it.
    PutAtRest();
}

Platform::Task SlidingNotice::SlideDownAndBack() {
    const auto distance = static_cast<float>(SlideDistance());
    SlideBy(distance);
    co_await Platform::WaitForSeconds(SlideDuration);
    SlideBy(-distance);
}

void SlidingNotice::SlideBy(float pixels) {
    Platform::UiRect* notice = Rect();
    if (notice == nullptr) {
        return;
    }
    // The tween runs on after this call returns, so its callbacks hold a Ref and test it at each
    // step.
    const Platform::Ref<Platform::UiRect> rect(notice);
    Platform::Tweens(GetEngine())
        .To(
            *notice, [rect] { return rect ? rect->ScreenPosition().y : 0.0f; },
            [rect](float y) {
                if (rect) {
                    rect->SetScreenPosition({rect->ScreenPosition().x, y});
                }
            },
            notice->ScreenPosition().y + pixels, SlideDuration);
}

void SlidingNotice::PutAtRest() {
    if (Platform::UiRect* notice = Rect(); notice != nullptr && restingPositionKept) {
        // Killed first, or a running tween would write its own y over the restored position.
        Platform::Tweens(GetEngine()).KillAll(*notice);
        notice->SetAnchoredPosition(restingPosition);
    }
}

}  // namespace Crashyard::UI
