/*
 * Runs the loading screen as tweens on the picture and its captions, plus a coroutine that waits
 * for the map. Each fade reports its end through a callback, and without a picture that callback
 * runs at once, so the caller's flow continues either way. The fade-out also switches the screen
 * object off, and the next fade-in switches it on again.
 */
#include "ui/LoadingUI.h"

#include "platform/Easing.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/TweenManager.h"
#include "platform/ui/UiTweenTargets.h"

namespace Crashyard::UI {

void LoadingUI::FadeInToLoadingImage(std::function<void()> fadeInCompletedCallback) {
    Object().SetActive(true);
    Platform::UiImage* image = loadingImage.Get();
    if (image == nullptr) {
        if (fadeInCompletedCallback) {
            fadeInCompletedCallback();
        }
        return;
    }
    Platform::TweenManager& tweens = Platform::Tweens(GetEngine());
    const Platform::UiTweenTarget<Platform::ColorRgba> color =
        Platform::UiTweenTargets::Color(*image);
    Platform::ColorRgba opaque = image->Color();
    // Only the alpha is replaced, so the picture keeps its own tint during the fade.
    opaque.a = 1.0f;
    tweens.To(*image, color.get, color.set, opaque, fadeInDuration)
        .OnComplete([callback = std::move(fadeInCompletedCallback)] {
            if (callback) {
                callback();
            }
        });
    // With the default durations the swell lasts 0.5 + 0.5 = 1 second, outlasting the fade-in that
    // fires the callback.
    tweens.Scale(image->Object(), FadedInScale, fadeInDuration + fadeOutDuration)
        .SetEase(Platform::Ease::Linear);
    FadeCaptions(1.0f, fadeInDuration);
}

void LoadingUI::FadeCaptions(float alpha, float duration) {
    if (Platform::UiCanvasGroup* group = captions.Get()) {
        const Platform::UiTweenTarget<float> target = Platform::UiTweenTargets::Alpha(*group);
        Platform::Tweens(GetEngine()).To(*group, target.get, target.set, alpha, duration);
    }
}

void LoadingUI::FadeOutFromLoadingImage(std::function<void()> fadeOutCompletedCallback) {
    const Platform::Ref<Platform::SceneObject> screen(Object());
    const auto finish = [screen, callback = std::move(fadeOutCompletedCallback)] {
        if (callback) {
            callback();
        }
        // The reference is tested after the callback, because the callback may have led to the
        // object's removal.
        if (screen) {
            screen->SetActive(false);
        }
    };
    Platform::UiImage* image = loadingImage.Get();
    if (image == nullptr) {
        finish();
        return;
    }
    const Platform::UiTweenTarget<Platform::ColorRgba> color =
        Platform::UiTweenTargets::Color(*image);
    Platform::ColorRgba clear = image->Color();
    clear.a = 0.0f;
    Platform::Tweens(GetEngine())
        .To(*image, color.get, color.set, clear, fadeOutDuration)
        .OnComplete(finish);
    FadeCaptions(0.0f, fadeOutDuration);
}

Platform::Task LoadingUI::WaitUntilMapLoaded(std::function<void()> fadeInCompletedCallback) {
    // The flag is tested before the first wait, so a map that is already loaded costs no frame.
    while (!IsMapLoaded) {
        co_await Platform::NextFrame{};
    }
    if (fadeInCompletedCallback) {
        fadeInCompletedCallback();
    }
}

}  // namespace Crashyard::UI
