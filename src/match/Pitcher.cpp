/*
 * Splits a pitch in two: PitchBall puts a ball in the hand and starts the animation, and the
 * release event later calls BallPitched to launch it. The path and the trick flag wait in fields
 * in between, so another PitchBall before the release overwrites them. Initialize has to come
 * first, as it finds the character and subscribes to the release; Forget undoes this on despawn
 * and on destruction.
 */
#include "match/Pitcher.h"

#include "match/Ball.h"
#include "match/Character.h"
#include "match/CharacterAnimation.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace Crashyard {

void Pitcher::Initialize(Platform::TemplatePtr ballTemplate_, Character& targetBatter_) {
    ballTemplate = std::move(ballTemplate_);
    targetBatter = Platform::Ref<Character>(&targetBatter_);
    character = Platform::Ref<Character>(GetBehaviour<Character>());
    if (!character) {
        Platform::Log::Error("A pitcher needs a character on \"" + Object().Name() + "\"");
        return;
    }
    character->UseAsPitcher();
    if (Platform::Event<>* release = ReleaseEvent()) {
        release->Subscribe(this, &Pitcher::BallPitched);
    }
}

// The gun raises the release itself, while other characters raise it through their animation. Null
// means there is no character or no animation, and callers then skip the subscription.
Platform::Event<>* Pitcher::ReleaseEvent() const {
    Character* self = character.Get();
    if (self == nullptr) {
        return nullptr;
    }
    if (self->IsBonusGameGun()) {
        return &self->OnBallPitched;
    }
    CharacterAnimation* animation = self->CharacterAnimation();
    return animation != nullptr ? &animation->OnBallPitched : nullptr;
}

void Pitcher::PitchBall(const PathInfo& ballPathInfo, bool isTrickBall) {
    Character* self = character.Get();
    Platform::SceneObject* hand = self != nullptr ? self->HandTransform() : nullptr;
    if (hand == nullptr || !ballTemplate) {
        Platform::Log::Error("\"" + Object().Name() + "\" cannot pitch: no hand or no ball");
        return;
    }
    selectedBallPathInfo = ballPathInfo;
    isNextShotTrickBall = isTrickBall;
    Ball* ball = GetEngine().Pool().Spawn<Ball>(ballTemplate, hand->Position(),
                                                Platform::Quat::Identity(), hand);
    if (ball == nullptr) {
        Platform::Log::Error("The ball template has no ball");
        return;
    }
    spawnedBall = Platform::Ref<Ball>(ball);
    // Raised before the animation starts, so listeners hear of the ball ahead of its release.
    BallSpawned.Raise(*ball);
    self->PlayPitchAnimation();
}

void Pitcher::BallPitched() {
    Ball* ball = spawnedBall.Get();
    Character* target = targetBatter.Get();
    Character* self = character.Get();
    // A ball taken back by the match during the wind-up is no longer ours to throw.
    if (ball == nullptr || !ball->Object().ActiveInHierarchy() || target == nullptr ||
        self == nullptr) {
        return;
    }
    // Cleared before the throw, so a repeated release event finds no ball and returns early.
    spawnedBall.Reset();
    ball->Object().SetParent(nullptr, true);
    ball->FlyToBatter(selectedBallPathInfo, *target, isNextShotTrickBall, self->IsBonusGameGun());
}

void Pitcher::OnDespawn() {
    Forget();
}

void Pitcher::OnDestroy() {
    Forget();
}

void Pitcher::Forget() {
    // Has to run before character is reset below, because ReleaseEvent reaches the event through
    // it. A second call finds no character and skips this.
    if (Platform::Event<>* release = ReleaseEvent()) {
        release->Unsubscribe(this, &Pitcher::BallPitched);
    }
    selectedBallPathInfo = {};
    spawnedBall.Reset();
    isNextShotTrickBall = false;
    character.Reset();
    targetBatter.Reset();
}

}  // namespace Crashyard
