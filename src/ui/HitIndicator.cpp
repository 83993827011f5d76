#include "ui/HitIndicator.h"

#include "platform/SceneObject.h"

#include <algorithm>

#include "match/Ball.h"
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
    outerIndicatorScale = outer.Object().LocalScale();
    innerIndicatorScale = inner.Object().LocalScale();
}

void HitIndicator::Awake() {
    presentation = GetEngine().AddFrameSystem(
        [this](const Platform::Time&) { Present(GetEngine().PresentationGameTime()); },
        Platform::FramePhase::Presentation);
}

void HitIndicator::OnDestroy() {
    GetEngine().RemoveFrameSystem(presentation);
}

void HitIndicator::Initialize(Crashyard::Ball& spawnedBall) {
    Hide();
    trackedBall = Platform::Ref<Crashyard::Ball>(&spawnedBall);
    if (outerIndicator) {
        outerIndicator->Object().SetLocalScale(outerIndicatorScale);
    }
    SetInnerColor(White);
    spawnedBall.DistanceToHitProgressChanged.Subscribe(this, &HitIndicator::BallProgressChanged);
    spawnedBall.EnteredHitArea.Subscribe(this, &HitIndicator::BallEnteredHitArea);
    spawnedBall.EnteredPerfectArea.Subscribe(this, &HitIndicator::BallEnteredPerfectArea);
    spawnedBall.ExitedHitArea.Subscribe(this, &HitIndicator::BallExitedHitArea);
    spawnedBall.BattingFailed.Subscribe(this, &HitIndicator::BattingFailed);
    spawnedBall.BattingSuccessful.Subscribe(this, &HitIndicator::BattingSuccessful);
}

void HitIndicator::BallProgressChanged(float ballProgress) {
    ShowClosingRing(ballProgress);
    if (ballProgress < WhiteUntilProgress) {
        SetInnerColor(White);
    }
}

void HitIndicator::ShowClosingRing(float clampedProgress) {
    if (clampedProgress > ShowProgress && indicatorContainer && !indicatorContainer->ActiveSelf()) {
        indicatorContainer->SetActive(true);
    }
    if (outerIndicator) {
        const float t = std::clamp(clampedProgress - ShowProgress, 0.0f, 1.0f);
        outerIndicator->Object().SetLocalScale(outerIndicatorScale +
                                               (innerIndicatorScale - outerIndicatorScale) * t);
    }
}

void HitIndicator::Present(double gameTime) {
    const Crashyard::Ball* ball = trackedBall.Get();
    if (ball == nullptr || !ball->IsFlyingToBatter()) {
        return;
    }
    const float progress = ball->ProgressAt(gameTime);
    ShowClosingRing(std::clamp(progress, 0.0f, 1.0f));
    showsBomb = ball->IsTrickBall() && ball->IsTrickBallRevealed();
    if (!indicatorContainer || !indicatorContainer->ActiveSelf()) {
        state = RingState::Hidden;
    } else if (progress > 1.0f) {
        state = RingState::Missed;
    } else if (Crashyard::Ball::InPerfectWindow(progress)) {
        state = RingState::Perfect;
    } else if (Crashyard::Ball::InHitWindow(progress)) {
        state = RingState::InReach;
    } else {
        state = RingState::Closing;
    }
    SetInnerColor(state == RingState::Missed ? Red : state == RingState::Perfect ? Green : White);
}

void HitIndicator::BallEnteredHitArea() {}

void HitIndicator::BallEnteredPerfectArea() {
    SetInnerColor(Green);
}

void HitIndicator::BallExitedHitArea() {
    SetInnerColor(Red);
}

void HitIndicator::BattingSuccessful(bool /*isPerfect*/, bool /*isTrickBall*/) {
    Hide();
}

void HitIndicator::BattingFailed() {
    Hide();
}

void HitIndicator::SetInnerColor(Platform::ColorRgba color) {
    if (innerIndicator) {
        innerIndicator->SetColor(color);
    }
}

void HitIndicator::Hide() {
    trackedBall.Reset();
    state = RingState::Hidden;
    showsBomb = false;
    if (indicatorContainer) {
        indicatorContainer->SetActive(false);
    }
}

}  // namespace Crashyard::UI
