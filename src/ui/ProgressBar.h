#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Tween.h"
#include "platform/ui/UiImage.h"

namespace Crashyard::UI {

class ProgressRewardController;

// The progress track: a bar that fills with the wins of the current step, with the picture of
// the character the step pays at its end, on a turning shine. The main menu's bar only shows the
// track; the result panel's bar has a Controller and moves the track on after a won match.
class ProgressBar final : public Platform::Behaviour {
public:
    static constexpr float FillDuration = 1.5f;

    // Scene data.
    Platform::Ref<Platform::UiImage> ProgressImage;
    Platform::Ref<Platform::UiImage> RewardBackgroundImage;
    Platform::Ref<Platform::UiImage> RewardImage;
    Platform::Ref<ProgressRewardController> Controller;

    // Draws the stored state: the fill of the current step and its character.
    void SetActiveProgress();
    void SetRewardImage();
    // One won match: fills the bar, and when the step is full pays its character and opens the
    // reward popup.
    void ImproveProgress();
    void GiveReward(int nextRewardId);

    // Whether every step has paid its character.
    static bool IsTrackComplete();

    void OnEnable() override;
    void Update() override;

private:
    void TweenFill(float fillAmount);

    Platform::Tween shineTween;
};

}  // namespace Crashyard::UI
