/*
 * Takes a pooled ball through one throw: along a spline to the batter, then either missed or sent
 * on to a window, and back to the pool. FlyToBatter fixes the start, hit and end points, and
 * Update turns the ball's depth into progress and raises the area events from it. BallHitAt only
 * announces a hit; FlyToWindow is what swaps the pitch for the second flight. Both flights share
 * one path follower and one spline holder, so the old listeners and spline must go before new ones
 * are set.
 */
#include "match/Ball.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "match/BallFlyTpe.h"
#include "match/Character.h"
#include "match/IngameAudioController.h"
#include "match/Window.h"
#include "platform/Engine.h"
#include "platform/ParticleEffect.h"
#include "platform/TweenManager.h"
#include "services/CloudServicesHelper.h"

namespace Crashyard {

namespace {

using Platform::Vec3;

// Where a bent flight to a window takes its bend from.
constexpr Vec3 QuadraticFlightHandle{0, 10, -7};

// One degree short of a full turn on both axes, so the jump back when the loop restarts hardly
// shows.
constexpr Vec3 SpinAngles{359, -359, 0};
constexpr float SpinSeconds = 0.4f;

void PlaySound(const Platform::AudioClipPtr& clip) {
    if (auto audio = Controllers::IngameAudioController::Instance()) {
        audio->PlayAudio(clip);
    }
}

// Only the exact value of Quadratic bends the flight; any other number gives Linear. Without a
// service instance, the class's own BallFlyType decides.
Data::BallFlyTpe RemoteBallFlyType() {
    const auto cloud = CloudServicesHelper::Instance();
    const int value = cloud ? cloud->GetBallFlyType() : CloudServicesHelper::BallFlyType;
    return value == static_cast<int>(Data::BallFlyTpe::Quadratic) ? Data::BallFlyTpe::Quadratic
                                                                  : Data::BallFlyTpe::Linear;
}

}  // namespace

void Ball::Show(const Platform::Ref<Platform::SceneObject>& part, bool shown) {
    if (Platform::SceneObject* object = part.Get()) {
        object->SetActive(shown);
    }
}

// --- the throw -----------------------------------------------------------------------------------

void Ball::FlyToBatter(const PathInfo& ballPathInfo, Character& target, bool trickBall,
                       bool isBonusGameBall) {
    targetCharacter = Platform::Ref<Character>(&target);
    isTrickBall = trickBall;

    // The order of these trail calls matters: the trick-ball step comes last and hides the pitch
    // trail shown here, so a trick ball in a bonus game keeps only the bonus trail.
    Show(PitchTrail, true);
    Show(PerfectHitTrail, false);
    Show(BonusGamePitchTrail, false);
    if (Platform::SceneObject* trail = PitchTrail.Get()) {
        if (auto* particles = trail->GetBehaviourInChildren<Platform::ParticleEffect>(true)) {
            particles->SetStartColor(target.ParticleColor());
        }
    }
    if (isBonusGameBall) {
        Show(BonusGamePitchTrail, true);
    }
    if (isTrickBall) {
        Show(PitchTrail, false);
    }

    // BuildPathToBatter needs all three points, so they are read before it. They stay as read for
    // the whole pitch, even if the batter moves. Without an end point the path stops at the hit
    // point.
    ballStartPos = Object().Position();
    const Platform::SceneObject* hitPoint = target.BatHitPointTransform();
    const Platform::SceneObject* endPoint = target.BallEndPointTransform();
    ballHitPos = hitPoint != nullptr ? hitPoint->Position() : target.Object().Position();
    pathEndPos = endPoint != nullptr ? endPoint->Position() : ballHitPos;
    totalZDistance = std::fabs(ballHitPos.z - ballStartPos.z);

    BuildPathToBatter(ballPathInfo);

    if (Platform::PathFollower* follower = pathFollower.Get()) {
        follower->SetEnabled(true);
        follower->SetSpline(pathSpline.Get());
        follower->SetSpeed(ballPathInfo.Speed);
        follower->PathCompleted.Subscribe(this, &Ball::PitcherBallPathCompleted);
    }
    // Raised before the flag is set, so during this raise GameTimeAtProgress still has no answer
    // to give.
    BallThrown.Raise();
    isFlyingToBatter = true;
}

// The points run start, bends, hit, end, with each bend given as an offset from the start. Two
// bends make five points, so hitIndex is 5 - 2 = 3 and the end is point 4. With no bends the hit
// is point 1 and its in-handle falls on the start.
void Ball::BuildPathToBatter(const PathInfo& ballPathInfo) {
    Platform::Spline& spline = MakeSpline("BatterSpline", ballStartPos);
    std::vector<Vec3> points;
    points.reserve(ballPathInfo.ExtraPoints.size() + 3);
    points.push_back(ballStartPos);
    for (const Vec3& bend : ballPathInfo.ExtraPoints) {
        points.push_back(ballStartPos + bend);
    }
    points.push_back(ballHitPos);
    points.push_back(pathEndPos);
    spline.SetPoints(points);

    // Past the bat the ball leaves on a straight line to its end point.
    const std::size_t hitIndex = points.size() - 2;
    // The two handles at the hit point aim different ways, one back to the previous point and one
    // on to the end, so the mode is set to Free before they are placed.
    spline.SetHandleMode(hitIndex, Platform::HandleMode::Free);
    spline.SetHandleIn(hitIndex, points[hitIndex - 1]);
    spline.SetHandleOut(hitIndex, pathEndPos);
    spline.SetHandleIn(hitIndex + 1, ballHitPos);
}

// Overwrites the remembered holder without destroying it, so a spline still in use must go through
// DestroySpline first.
Platform::Spline& Ball::MakeSpline(const char* name, Vec3 position) {
    Platform::SceneObject& holder = GetEngine().CreateObject(name);
    holder.SetPosition(position);
    splineObject = Platform::Ref<Platform::SceneObject>(&holder);
    Platform::Spline& spline = holder.AddBehaviour<Platform::Spline>();
    pathSpline = Platform::Ref<Platform::Spline>(&spline);
    return spline;
}

// Clearing both handles makes a second call harmless, which happens on a miss: once when the path
// completes and again in OnDespawn.
void Ball::DestroySpline() {
    if (Platform::SceneObject* holder = splineObject.Get()) {
        GetEngine().Destroy(*holder);
    }
    splineObject.Reset();
    pathSpline.Reset();
}

// --- the approach --------------------------------------------------------------------------------

void Ball::Update() {
    if (!pathSpline || !isFlyingToBatter) {
        return;
    }
    // Signed depth still to go: positive before the bat, negative past it.
    const float d = Object().Position().z - ballHitPos.z;
    progress = ProgressOfDepth(Object().Position().z);
    // Listeners get the clamped value, but the area checks use the raw one: a ball at 1.1 is
    // reported as 1.0 and still judged as past the bat.
    progressClamped = std::clamp(progress, 0.0f, 1.0f);
    DistanceToHitProgressChanged.Raise(progressClamped);
    // The bot may have hit the ball from inside that raise; a hit ball reports no more.
    if (!isFlyingToBatter) {
        return;
    }

    if (isTrickBall && !isTrickBallRevealed && d <= TrickBallRevealPos) {
        isTrickBallRevealed = true;
        Show(ballObject, false);
        Show(bombObject, true);
    }
    const bool inHitArea = IsBallInHittableArea();
    // Each area event is raised at most once a throw. The exit needs an earlier entry, so a ball
    // that jumps the whole hit window between two updates raises neither.
    if (!didBallEnteredHitArea && inHitArea) {
        didBallEnteredHitArea = true;
        EnteredHitArea.Raise();
    }
    if (!didBallEnterPerfectArea && IsBallInPerfectArea()) {
        didBallEnterPerfectArea = true;
        EnteredPerfectArea.Raise();
    }
    if (didBallEnteredHitArea && !didBallLeaveHitArea && !IsBallInHittableArea()) {
        didBallLeaveHitArea = true;
        ExitedHitArea.Raise();
    }
}

// Gives 0 at the start depth and 1 at the hit point, for a pitch flying toward smaller z. Thrown
// from z = 20 at a bat at z = 0, the ball has 1 - 5/20 = 0.75 at z = 5 and 1.1 at z = -2.
float Ball::ProgressOfDepth(float z) const {
    // A pitcher standing level with its batter would leave no depth to measure by.
    const float depth = totalZDistance > 0.0f ? totalZDistance : std::numeric_limits<float>::min();
    return 1.0f - (z - ballHitPos.z) / depth;
}

bool Ball::IsBallInHittableArea() const {
    return isFlyingToBatter && CanBeJudged() && InHitWindow(progress);
}

// Reads the progress of the last Update and, unlike the hit check, does not ask whether the ball
// is still flying to the batter.
bool Ball::IsBallInPerfectArea() const {
    return CanBeJudged() && InPerfectWindow(progress);
}

float Ball::ProgressAt(double gameTime) const {
    const Platform::PathFollower* follower = pathFollower.Get();
    const float z = Object().Position().z;
    if (!isFlyingToBatter || follower == nullptr || !pathSpline) {
        return ProgressOfDepth(z);
    }
    // From where the ball stands, on or back along its path by the follower's own motion.
    const double now = GetEngine().GetTime().gameTime;
    if (gameTime == now) {
        return ProgressOfDepth(z);
    }
    // Only the follower's movement between the two moments is added to the ball's real depth. With
    // the ball at z = 4 and the follower giving 6 for the asked time and 4.5 for now, the depth
    // used is 4 + 1.5 = 5.5.
    return ProgressOfDepth(z + (follower->PositionAt(gameTime).z - follower->PositionAt(now).z));
}

bool Ball::IsBallInHittableAreaAt(double gameTime) const {
    return isFlyingToBatter && CanBeJudged() && InHitWindow(ProgressAt(gameTime));
}

bool Ball::IsBallInPerfectAreaAt(double gameTime) const {
    return CanBeJudged() && InPerfectWindow(ProgressAt(gameTime));
}

// Finds the distance along the spline where the progress is reached, then turns it into a time at
// the follower's speed. Nothing comes back when the ball is not on a pitch, is not moving, or has
// a path that ends before that progress.
std::optional<double> Ball::GameTimeAtProgress(float progressToReach) const {
    const Platform::PathFollower* follower = pathFollower.Get();
    const Platform::Spline* spline = pathSpline.Get();
    if (!isFlyingToBatter || follower == nullptr || spline == nullptr ||
        follower->Speed() <= 0.0f) {
        return std::nullopt;
    }
    // The depth only falls along a pitch, so the progress only grows with the distance flown.
    float low = 0.0f;
    float high = spline->Length();
    if (ProgressOfDepth(spline->PositionAtDistance(high).z) < progressToReach) {
        return std::nullopt;
    }
    // Halves the range while keeping high at or past the wanted progress. A path of length 20
    // needs about 21 halvings; the cap of 48 ends the loop on long paths, where neighbouring
    // floats lie more than 1e-5 apart.
    for (int step = 0; step < 48 && high - low > 1e-5f; ++step) {
        const float middle = 0.5f * (low + high);
        if (ProgressOfDepth(spline->PositionAtDistance(middle).z) < progressToReach) {
            low = middle;
        } else {
            high = middle;
        }
    }
    const double now = GetEngine().GetTime().gameTime;
    const double flown = static_cast<double>(follower->DistanceAt(now));
    // With high at 12, 9 already flown and a speed of 6, the answer is now + 0.5. A progress
    // already passed gives a time before now.
    return now + (static_cast<double>(high) - flown) / static_cast<double>(follower->Speed());
}

// --- the hit -------------------------------------------------------------------------------------

void Ball::BallHit(bool isHitByBot) {
    BallHitAt(isHitByBot, GetEngine().GetTime().gameTime);
}

// A bot's hit makes no sound or effect here. The flight itself is left running.
void Ball::BallHitAt(bool isHitByBot, double gameTime) {
    if (!isHitByBot) {
        Platform::ObjectPool& pool = GetEngine().Pool();
        if (isTrickBall) {
            PlaySound(BombSound);
            if (bombEffect) {
                pool.Spawn(bombEffect, Object().Position(), Platform::Quat::Identity());
            }
        } else {
            PlaySound(BatHitSound);
            if (HitEffect) {
                pool.Spawn(HitEffect, ballHitPos, Platform::Quat::Identity());
            }
        }
    }
    // Judged at the time passed in, not at the present one, so a tap handled late is still
    // measured by where the ball was.
    BattingSuccessful.Raise(IsBallInPerfectAreaAt(gameTime), isTrickBall);
}

void Ball::PitcherBallPathCompleted() {
    if (Platform::PathFollower* follower = pathFollower.Get()) {
        follower->PathCompleted.UnsubscribeAll();
    }
    // Raised before the return to the pool, because OnDespawn drops the listeners.
    BattingFailed.Raise();
    DestroySpline();
    ReturnToPool();
}

// --- the flight to the window --------------------------------------------------------------------

void Ball::FlyToWindow(Window& window, bool perfectHit, int point, bool isBonusGame) {
    targetWindow = Platform::Ref<Window>(&window);
    isPerfectHit = perfectHit;
    if (isPerfectHit) {
        Show(PitchTrail, false);
        Show(PerfectHitTrail, true);
    }

    Platform::PathFollower* follower = pathFollower.Get();
    if (follower != nullptr) {
        // Without this the pitch's completion listener would also fire at the window and report a
        // miss for a ball that was hit.
        follower->PathCompleted.UnsubscribeAll();
        follower->SetEnabled(false);
    }
    DestroySpline();

    // A hit ball leaves from the bat, where the swing is shown meeting it, wherever in the hit
    // window it was when the tap came.
    const Vec3 from = ballHitPos;
    Object().SetPosition(from);
    Platform::Spline& spline = MakeSpline("WindowSpline", from);
    spline.SetPoints({from, window.Object().Position()});
    if (RemoteBallFlyType() == Data::BallFlyTpe::Quadratic) {
        // The same handle is used for every window, whatever its position.
        spline.SetHandleIn(1, QuadraticFlightHandle);
    }

    if (follower != nullptr) {
        follower->SetEnabled(true);
        follower->SetSpline(&spline);
        follower->SetNormalizedPosition(0.0f);
        follower->SetSpeed(WindowFlyTravelSpeed);
        follower->PathCompleted.Subscribe(
            *this, [this, point, isBonusGame] { WindowBallPathCompleted(point, isBonusGame); });
    }
    isFlyingToBatter = false;
}

// The window is told first, since isPerfectHit is reset once the ball is despawned. If the window
// is gone, CrashedToWindow is still raised and the ball still goes back.
void Ball::WindowBallPathCompleted(int point, bool isBonusGame) {
    if (Platform::PathFollower* follower = pathFollower.Get()) {
        follower->PathCompleted.UnsubscribeAll();
    }
    DestroySpline();
    if (Window* window = targetWindow.Get()) {
        window->CrashWindow(isPerfectHit, point, isBonusGame);
    }
    CrashedToWindow.Raise();
    ReturnToPool();
}

void Ball::ReturnToPool() {
    GetEngine().Pool().Despawn(Object());
}

// --- the pool ------------------------------------------------------------------------------------

void Ball::OnSpawn() {
    Show(ballObject, true);
    Show(bombObject, false);
    // The follower is looked up once and kept for later spawns of the same ball.
    if (!pathFollower) {
        pathFollower =
            Platform::Ref<Platform::PathFollower>(GetBehaviour<Platform::PathFollower>());
    }
    if (Platform::PathFollower* follower = pathFollower.Get()) {
        follower->SetEnabled(false);
        follower->SetNormalizedPosition(0.0f);
        follower->SetOrientation(Platform::PathOrientation::None);
    }
    if (Platform::SceneObject* look = ballObject.Get()) {
        spinTween =
            Platform::Tweens(GetEngine())
                .LocalRotate(*look, SpinAngles, SpinSeconds, Platform::RotateMode::FastBeyond360)
                .SetRelative()
                .SetEase(Platform::Ease::Linear)
                .SetLoops(-1, Platform::LoopType::Restart);
    }
}

// The same object serves the next throw, so whatever stayed behind would leak into it: an old
// listener would hear the new ball, and a didBallEnteredHitArea left true would keep
// EnteredHitArea from being raised.
void Ball::OnDespawn() {
    targetWindow.Reset();
    targetCharacter.Reset();
    DestroySpline();
    if (Platform::PathFollower* follower = pathFollower.Get()) {
        follower->PathCompleted.UnsubscribeAll();
        follower->SetEnabled(false);
        follower->SetSpline(nullptr);
        follower->SetNormalizedPosition(0.0f);
    }
    DistanceToHitProgressChanged.UnsubscribeAll();
    BattingFailed.UnsubscribeAll();
    BattingSuccessful.UnsubscribeAll();
    BallThrown.UnsubscribeAll();
    EnteredHitArea.UnsubscribeAll();
    EnteredPerfectArea.UnsubscribeAll();
    ExitedHitArea.UnsubscribeAll();
    CrashedToWindow.UnsubscribeAll();
    isPerfectHit = false;
    didBallEnteredHitArea = false;
    didBallEnterPerfectArea = false;
    didBallLeaveHitArea = false;
    isTrickBallRevealed = false;
    isTrickBall = false;
    isFlyingToBatter = false;
    progress = 0.0f;
    progressClamped = 0.0f;
    Show(PitchTrail, false);
    Show(PerfectHitTrail, false);
    Show(BonusGamePitchTrail, false);
    // The spin is set to loop without end, so it has to be stopped here; OnSpawn starts a new one.
    spinTween.Kill();
}

}  // namespace Crashyard
