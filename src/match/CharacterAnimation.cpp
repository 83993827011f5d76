/*
 * Turns requests for a character's moves into animator state: one-shot moves set triggers, lasting
 * moods set flags, and the pitch clip's event comes back out as OnBallPitched. Awake finds the
 * animator and subscribes to its clip events; on a model without one the play calls do nothing.
 */
#include "match/CharacterAnimation.h"

#include "platform/SceneObject.h"

namespace Crashyard {

void CharacterAnimation::Awake() {
    animator = Platform::Ref<Platform::Animator>(GetBehaviour<Platform::Animator>());
    if (animator) {
        animator->ClipEvent.Subscribe(this, &CharacterAnimation::ClipEventRaised);
    }
}

void CharacterAnimation::ClipEventRaised(const std::string& eventName) {
    if (eventName == BallPitchedEventName) {
        BallPitched();
    }
}

void CharacterAnimation::PlaySwingAnimation() {
    if (animator) {
        animator->SetTrigger(SwingAnimation);
    }
}

void CharacterAnimation::PlayHittingSwing(float secondsSinceContact) {
    if (!animator) {
        return;
    }
    // When the clip can be started from its contact event, a swing trigger still pending would
    // swing the bat a second time, so it is cleared. Otherwise the ordinary swing is triggered.
    if (animator->PlayFromEvent("Swing", BatContactEventName, secondsSinceContact)) {
        animator->ResetTrigger(SwingAnimation);
    } else {
        animator->SetTrigger(SwingAnimation);
    }
}

void CharacterAnimation::PlayPitchAnimation() {
    if (animator) {
        animator->SetTrigger(PitchAnimation);
    }
}

void CharacterAnimation::PlayFailAnimation() {
    if (animator) {
        animator->SetTrigger(FailAnimation);
    }
}

void CharacterAnimation::PlayCelebratingAnimation() {
    if (animator) {
        animator->SetBool(CelebratingAnimation, true);
    }
}

void CharacterAnimation::PlayCryingAnimation() {
    if (animator) {
        animator->SetBool(Crying, true);
    }
}

void CharacterAnimation::PlayMenuIdle() {
    if (animator) {
        animator->SetBool(MenuIdle, true);
    }
}

// The flags of the two moods stay set until this call; MenuIdle is not touched.
void CharacterAnimation::ResetEvents() {
    if (animator) {
        animator->SetBool(CelebratingAnimation, false);
        animator->SetBool(Crying, false);
    }
}

void CharacterAnimation::BallPitched() {
    OnBallPitched.Raise();
}

}  // namespace Crashyard
