/*
 * Turns a ball's progress towards the batter into two rings that show when to swing. Initialize
 * ties the rings to one ball and subscribes to its events; a frame system registered in Awake
 * calls Present, which reads the progress at the presentation time and picks a ring state. The
 * events set states too, and both paths meet in ShowState, which applies pictures, colours and the
 * bomb icon. Hide ends the following when batting succeeds or fails: with trackedBall empty,
 * Present returns early.
 */
#include "ui/HitIndicator.h"

#include "platform/SceneObject.h"

#include <algorithm>

#include "flow/DataUtility.h"
#include "match/Ball.h"
#include "match/IngameAudioController.h"
#include "platform/Engine.h"

namespace Crashyard::UI {

namespace {
// The ring shows once the ball has come a tenth of its way; from there the outer ring closes in.
constexpr float ShowProgress = 0.1f;
// Until half way the inner ring stays white, whatever the last ball left it.
constexpr float WhiteUntilProgress = 0.5f;
constexpr Platform::ColorRgba White{1, 1, 1, 1};
constexpr Platform::ColorRgba Green{0, 1, 0, 1};
constexpr Platform::ColorRgba Red{1, 0, 0, 1};
}  // namespace

void HitIndicator::Bind(Platform::UiImage& outer, Platform::UiImage& inner,
                        Platform::SceneObject& container) {
    outerIndicator = outer;
    innerIndicator = inner;
    indicatorContainer = container;
    // Both scales must be read before ShowClosingRing first moves the outer ring, or a half-closed
    // size would be kept as its start.
    outerIndicatorScale = outer.Object().LocalScale();
    innerIndicatorScale = inner.Object().LocalScale();
}

void HitIndicator::Awake() {
    // The callback captures this, so the handle is kept for OnDestroy to remove it; a callback
    // left behind would run on a destroyed object.
    presentation = GetEngine().AddFrameSystem(
        [this](const Platform::Time&) { Present(GetEngine().PresentationGameTime()); },
        Platform::FramePhase::Presentation);
}

void HitIndicator::OnDestroy() {
    GetEngine().RemoveFrameSystem(presentation);
}

void HitIndicator::Initialize(Crashyard::Ball& spawnedBall) {
    // Hide comes first because it empties trackedBall; after the assignment it would drop the new
    // ball at once.
    Hide();
    trackedBall = Platform::Ref<Crashyard::Ball>(&spawnedBall);
    perfectMomentTold = false;
    if (outerIndicator) {
        outerIndicator->Object().SetLocalScale(outerIndicatorScale);
    }
    spawnedBall.DistanceToHitProgressChanged.Subscribe(this, &HitIndicator::BallProgressChanged);
    spawnedBall.EnteredHitArea.Subscribe(this, &HitIndicator::BallEnteredHitArea);
    spawnedBall.EnteredPerfectArea.Subscribe(this, &HitIndicator::BallEnteredPerfectArea);
    spawnedBall.ExitedHitArea.Subscribe(this, &HitIndicator::BallExitedHitArea);
    spawnedBall.BattingFailed.Subscribe(this, &HitIndicator::BattingFailed);
    spawnedBall.BattingSuccessful.Subscribe(this, &HitIndicator::BattingSuccessful);
}

void HitIndicator::BallProgressChanged(float ballProgress) {
    ShowClosingRing(ballProgress);
    // From half way on, only a hidden ring is changed here, so InReach, Perfect or Missed set by
    // the events or by Present is not painted over with Closing.
    if (ballProgress < WhiteUntilProgress || state == RingState::Hidden) {
        ShowState(ContainerShown() ? RingState::Closing : RingState::Hidden);
    }
}

bool HitIndicator::ContainerShown() const {
    return indicatorContainer && indicatorContainer->ActiveSelf();
}

void HitIndicator::ShowClosingRing(float clampedProgress) {
    // This only switches the container on; Hide is what switches it off.
    if (clampedProgress > ShowProgress && indicatorContainer && !ContainerShown()) {
        indicatorContainer->SetActive(true);
    }
    if (outerIndicator) {
        // With an outer scale of 2 and an inner one of 1, progress 0.6 gives t = 0.5 and a scale
        // of 1.5. Progress below 0.1 clamps to the full outer size.
        const float t = std::clamp(clampedProgress - ShowProgress, 0.0f, 1.0f);
        outerIndicator->Object().SetLocalScale(outerIndicatorScale +
                                               (innerIndicatorScale - outerIndicatorScale) * t);
    }
}

void HitIndicator::Present(double gameTime) {
    const Crashyard::Ball* ball = trackedBall.Get();
    // A ball that is gone or not in flight leaves the rings as last drawn.
    if (ball == nullptr || !ball->IsFlyingToBatter()) {
        return;
    }
    const float progress = ball->ProgressAt(gameTime);
    ShowClosingRing(std::clamp(progress, 0.0f, 1.0f));
    // Set before ShowState, which reads it for the colours and the icon.
    showsBomb = ball->IsTrickBall() && ball->IsTrickBallRevealed();
    // The order decides: past 1.0 is Missed whatever the windows say, and a progress inside both
    // windows reads Perfect, not InReach.
    if (!ContainerShown()) {
        ShowState(RingState::Hidden);
    } else if (progress > 1.0f) {
        ShowState(RingState::Missed);
    } else if (Crashyard::Ball::InPerfectWindow(progress)) {
        ShowState(RingState::Perfect);
        // Only this path ticks, not the BallEnteredPerfectArea event, and a frame step that jumps
        // over the whole window gives no tick.
        TellThePerfectMoment();
    } else if (Crashyard::Ball::InHitWindow(progress)) {
        ShowState(RingState::InReach);
    } else {
        ShowState(RingState::Closing);
    }
}

// The ball's own moments give the same states; for the ball the rings follow, the frame's
// presentation has the last word.
void HitIndicator::BallEnteredHitArea() {
    ShowState(RingState::InReach);
}

void HitIndicator::BallEnteredPerfectArea() {
    ShowState(RingState::Perfect);
}

void HitIndicator::BallExitedHitArea() {
    ShowState(RingState::Missed);
}

void HitIndicator::BattingSuccessful(bool /*isPerfect*/, bool /*isTrickBall*/) {
    Hide();
}

void HitIndicator::BattingFailed() {
    Hide();
}

void HitIndicator::TellThePerfectMoment() {
    // Once a ball, ticking or not: a switch turned on in a pause taken during the perfect moment
    // must not tick late, after the pause.
    if (perfectMomentTold) {
        return;
    }
    perfectMomentTold = true;
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    // The settings are read at the moment itself, so a change made while the ball is still on its
    // way counts.
    if (showsBomb || !data || !data->PlayerData.IsTimingTickOn || !data->PlayerData.IsAudioOn) {
        return;
    }
    if (const auto audio = Controllers::IngameAudioController::Instance()) {
        audio->PlayAudio(PerfectTickSound);
    }
}

const HitIndicator::RingPictures& HitIndicator::PicturesOf(RingState shown) const {
    switch (shown) {
        case RingState::Hidden:
        case RingState::Closing:
            return closingRings;
        case RingState::InReach:
            return inReachRings;
        case RingState::Perfect:
            return perfectRings;
        case RingState::Missed:
            return missedRings;
    }
    // Reached only for a value outside the enumerators; the closing look is the fallback.
    return closingRings;
}

void HitIndicator::ShowState(RingState shown) {
    state = shown;
    const RingPictures& pictures = PicturesOf(shown);
    // Green and red go to the inner ring alone; the outer one stays white until the bomb colour
    // replaces both.
    const Platform::ColorRgba timing = shown == RingState::Perfect  ? Green
                                       : shown == RingState::Missed ? Red
                                                                    : White;
    if (innerIndicator) {
        if (pictures.inner) {
            innerIndicator->SetSprite(pictures.inner);
        }
        innerIndicator->SetColor(showsBomb ? bombColor : timing);
    }
    if (outerIndicator) {
        if (pictures.outer) {
            outerIndicator->SetSprite(pictures.outer);
        }
        outerIndicator->SetColor(showsBomb ? bombColor : White);
    }
    if (bombIcon) {
        bombIcon->Object().SetActive(showsBomb);
    }
}

void HitIndicator::Hide() {
    trackedBall.Reset();
    // Cleared before ShowState so that the icon goes off and the rings turn white again.
    showsBomb = false;
    ShowState(RingState::Hidden);
    if (indicatorContainer) {
        indicatorContainer->SetActive(false);
    }
}

}  // namespace Crashyard::UI
