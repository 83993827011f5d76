#pragma once

#include <functional>

#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace Crashyard::UI {

// The full-screen picture that hides the world while the first city is loaded: it fades in,
// swells slowly, and fades out again.
class LoadingUI final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::UiImage> loadingImage;
    // The title and hint over the picture: they fade with it, so neither stands alone over the
    // world or the menu.
    Platform::Ref<Platform::UiCanvasGroup> captions;
    float fadeInDuration = 0.5f;
    float fadeOutDuration = 0.5f;
    static constexpr float FadedInScale = 1.3f;

    // Set once the city scene around the building has loaded; nothing resets it in a run.
    static inline bool IsMapLoaded = false;

    void FadeInToLoadingImage(std::function<void()> fadeInCompletedCallback);
    void FadeOutFromLoadingImage(std::function<void()> fadeOutCompletedCallback);
    Platform::Task WaitUntilMapLoaded(std::function<void()> fadeInCompletedCallback);

private:
    void FadeCaptions(float alpha, float duration);
};

}  // namespace Crashyard::UI
