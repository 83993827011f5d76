#pragma once

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Crashyard {

// The game's view of a character model's animation controller: its triggers and flags, and
// the moment of a pitch when the ball leaves the hand.
class CharacterAnimation final : public Platform::Behaviour {
public:
    static constexpr int SwingAnimation = Platform::Animator::StringToHash("Swing");
    static constexpr int PitchAnimation = Platform::Animator::StringToHash("Pitch");
    static constexpr int FailAnimation = Platform::Animator::StringToHash("Fail");
    static constexpr int CelebratingAnimation = Platform::Animator::StringToHash("Celebration");
    static constexpr int Crying = Platform::Animator::StringToHash("Crying");
    static constexpr int MenuIdle = Platform::Animator::StringToHash("MenuIdle");

    // The clip event that every "Pitch" animation carries at the frame of the release.
    static constexpr const char* BallPitchedEventName = "BallPitched";
    // The clip event that every "Swing" animation carries where the bat meets the ball.
    static constexpr const char* BatContactEventName = "BatContact";

    Platform::Event<> OnBallPitched;

    void PlaySwingAnimation();
    // A swing that has met the ball: the bat is shown at the ball at once, `secondsSinceContact`
    // past the contact, so bat and ball meet on the frame the hit counts.
    void PlayHittingSwing(float secondsSinceContact);
    void PlayPitchAnimation();
    void PlayFailAnimation();
    void PlayCelebratingAnimation();
    void PlayCryingAnimation();
    void PlayMenuIdle();
    void ResetEvents();
    void BallPitched();

    void Awake() override;

private:
    void ClipEventRaised(const std::string& eventName);

    Platform::Ref<Platform::Animator> animator;
};

}  // namespace Crashyard
