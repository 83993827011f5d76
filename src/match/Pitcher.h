#pragma once

#include "match/PathInfo.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace Crashyard {

class Ball;
class Character;

// Makes a character (or the gun) pitch: the ball appears in the hand at once, rides through
// the wind-up, and is thrown at the release moment of the pitch.
class Pitcher final : public Platform::Behaviour {
public:
    // A ball was created in the hand; it is thrown later, at the release.
    Platform::Event<Ball&> BallSpawned;

    void Initialize(Platform::TemplatePtr ballTemplate, Character& targetBatter);
    void PitchBall(const PathInfo& ballPathInfo, bool isTrickBall);
    void BallPitched();

    void OnDespawn() override;
    void OnDestroy() override;

private:
    Platform::Event<>* ReleaseEvent() const;
    void Forget();

    Platform::TemplatePtr ballTemplate;
    PathInfo selectedBallPathInfo;
    Platform::Ref<Ball> spawnedBall;
    bool isNextShotTrickBall = false;
    Platform::Ref<Character> character;
    Platform::Ref<Character> targetBatter;
};

}  // namespace Crashyard
