#pragma once

#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Crashyard {

class CharacterAnimation;

// Every character model of the game (batters, pitchers, the end character, the menu and shop
// figures) and the gun of bonus games: the body points the match needs, the bat in the hand,
// the leader's crown and the colour of the trail of balls pitched to it.
class Character final : public Platform::Behaviour {
public:
    // Scene data, filled in by the character's template.
    Platform::Ref<Platform::SceneObject> handTransform;
    Platform::Ref<Platform::SceneObject> batHitPointTransform;
    Platform::Ref<Platform::SceneObject> ballEndPointTransform;
    Platform::Ref<Platform::SceneObject> batObject;
    Platform::Ref<Platform::SceneObject> crownObject;
    Platform::Ref<Crashyard::CharacterAnimation> characterAnimation;
    // Only the gun of bonus games: no bat, crown or animation of its own.
    bool isBonusGameGun = false;

    // The gun's release moment.
    Platform::Event<> OnBallPitched;

    static constexpr float BatScaleInHand = 4.0f;

    bool IsBonusGameGun() const { return isBonusGameGun; }
    Crashyard::CharacterAnimation* CharacterAnimation() const { return characterAnimation.Get(); }
    Platform::SceneObject* HandTransform() const { return handTransform.Get(); }
    Platform::SceneObject* BatHitPointTransform() const { return batHitPointTransform.Get(); }
    Platform::SceneObject* BallEndPointTransform() const { return ballEndPointTransform.Get(); }
    Platform::SceneObject* BatObject() const { return batObject.Get(); }
    Platform::ColorRgba ParticleColor() const { return particleColor; }
    void SetParticleColor(Platform::ColorRgba color) { particleColor = color; }

    void UseAsPitcher();
    void UseAsBatter();
    void UseAsShopCharacter();
    // Puts the player's selected bat in the hand.
    void SetBat();
    void ChangeBatInTheHand(Platform::SceneObject& newBat);

    void SetAsWinner();
    void SetAsLoser();
    void SetAsMatchWinner();
    void SetAsMatchLoser();

    void PlaySwingAnimation();
    // The swing of a hit, shown from the moment the bat met the ball.
    void PlayHittingSwing(float secondsSinceContact);
    void PlayPitchAnimation();
    void PlayFailAnimation();
    void PlayCelebratingAnimation();
    void PlayCryingAnimation();
    void PlayMenuIdle();
    void PlayShopIdle();

    void OnDespawn() override;

private:
    void ShowBat(bool shown);
    void ShowCrown(bool shown);
    void SetShadows(bool castShadows);
    // The player's or a previewed bat goes back to the pool and the template's own bat is in the
    // hand again.
    void TakeBackOwnBat();
    Platform::Task GunShot();

    Platform::ColorRgba particleColor{};
    // The template's own bat while another one is in the hand.
    Platform::Ref<Platform::SceneObject> ownBat;
};

}  // namespace Crashyard
