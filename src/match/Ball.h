#pragma once

#include <optional>

#include "match/PathInfo.h"
#include "platform/AudioClip.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/PathFollower.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Spline.h"
#include "platform/Template.h"
#include "platform/Tween.h"

namespace Crashyard {

class Character;
class Window;

// One pitched ball: it flies from the pitcher's hand along a curved path past the batter's bat,
// reports every frame how near it is to the moment of the hit, can be hit (and then flies on to
// a window of the building) or missed, and goes back to the object pool when it is done.
class Ball final : public Platform::Behaviour {
public:
    // Scene data, filled in by the ball's template.
    Platform::TemplatePtr HitEffect;
    Platform::AudioClipPtr BatHitSound;
    Platform::AudioClipPtr BombSound;
    Platform::TemplatePtr bombEffect;
    Platform::Ref<Platform::SceneObject> PitchTrail;
    Platform::Ref<Platform::SceneObject> PerfectHitTrail;
    Platform::Ref<Platform::SceneObject> BonusGamePitchTrail;
    Platform::Ref<Platform::SceneObject> ballObject;
    Platform::Ref<Platform::SceneObject> bombObject;

    // The last quarter of the depth before the hit point can be hit; its last twentieth is
    // perfect.
    static constexpr float HitInterval = 0.25f;
    static constexpr float PerfectInterval = 0.05f;
    // A trick ball shows the bomb from this depth before the hit point on.
    static constexpr float TrickBallRevealPos = 18.0f;
    static constexpr float WindowFlyTravelSpeed = 120.0f;

    Platform::Event<float> DistanceToHitProgressChanged;
    Platform::Event<> BattingFailed;
    Platform::Event<bool, bool> BattingSuccessful;  // isPerfect, isTrickBall
    Platform::Event<> BallThrown;
    Platform::Event<> EnteredHitArea;
    Platform::Event<> EnteredPerfectArea;
    Platform::Event<> ExitedHitArea;
    Platform::Event<> CrashedToWindow;

    void FlyToBatter(const PathInfo& ballPathInfo, Character& targetCharacter, bool isTrickBall,
                     bool isBonusGameBall);
    bool IsBallInHittableArea() const;
    bool IsBallInPerfectArea() const;
    void BallHit(bool isHitByBot);

    // The same windows and the hit at a game-time instant of the current frame (or just after
    // it), as the ball's flight passes it: a tap is judged at the moment it was made, and the
    // hit indicator is drawn for the moment its frame is shown.
    float ProgressAt(double gameTime) const;
    bool IsBallInHittableAreaAt(double gameTime) const;
    bool IsBallInPerfectAreaAt(double gameTime) const;
    void BallHitAt(bool isHitByBot, double gameTime);
    // When the flight reaches a progress (unclamped; 1 is the bat), on the game clock; empty
    // while the ball is not on its way to the batter or its path never gets there.
    std::optional<double> GameTimeAtProgress(float progressToReach) const;

    static bool InHitWindow(float progress) {
        return progress <= 1.0f && 1.0f - progress <= HitInterval;
    }
    static bool InPerfectWindow(float progress) {
        return progress <= 1.0f && 1.0f - progress <= PerfectInterval;
    }
    void FlyToWindow(Window& window, bool isPerfectHit, int point, bool isBonusGame);

    float CurrentBallProgressToHitPointClamped() const { return progressClamped; }
    float CurrentBallProgressToHitPoint() const { return progress; }
    bool IsTrickBall() const { return isTrickBall; }
    bool IsFlyingToBatter() const { return isFlyingToBatter; }
    bool IsTrickBallRevealed() const { return isTrickBallRevealed; }
    Platform::Spline* PathSpline() const { return pathSpline.Get(); }
    Window* TargetWindow() const { return targetWindow.Get(); }

    void Update() override;
    void OnSpawn() override;
    void OnDespawn() override;

private:
    void BuildPathToBatter(const PathInfo& ballPathInfo);
    Platform::Spline& MakeSpline(const char* name, Platform::Vec3 position);
    void DestroySpline();
    void PitcherBallPathCompleted();
    void WindowBallPathCompleted(int point, bool isBonusGame);
    void ReturnToPool();
    static void Show(const Platform::Ref<Platform::SceneObject>& part, bool shown);
    float ProgressOfDepth(float z) const;
    bool CanBeJudged() const { return pathSpline && targetCharacter; }

    Platform::Ref<Window> targetWindow;
    Platform::Ref<Character> targetCharacter;
    Platform::Ref<Platform::SceneObject> splineObject;
    Platform::Ref<Platform::Spline> pathSpline;
    Platform::Ref<Platform::PathFollower> pathFollower;
    Platform::Vec3 ballStartPos{};
    Platform::Vec3 ballHitPos{};
    Platform::Vec3 pathEndPos{};
    float totalZDistance = 0.0f;
    float progressClamped = 0.0f;
    float progress = 0.0f;
    bool isTrickBall = false;
    bool isFlyingToBatter = false;
    bool didBallEnteredHitArea = false;
    bool didBallEnterPerfectArea = false;
    bool didBallLeaveHitArea = false;
    bool isTrickBallRevealed = false;
    bool isPerfectHit = false;
    Platform::Tween spinTween;
};

}  // namespace Crashyard
