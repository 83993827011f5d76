#pragma once

#include "platform/AudioClip.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/ui/UiImage.h"

namespace Crashyard {
class Ball;
}

namespace Crashyard::UI {

// The two rings that tell the player when to swing: the outer ring closes in on the inner one as
// the ball comes, and the inner ring turns green in the perfect part and red once it is too late.
// Each part has its own shape as well, so a player who cannot tell green from red reads them too.
//
// The rings are drawn from the very progress a tap is judged by, for the moment the frame is
// shown: green covers exactly the perfect window and never outlasts it.
class HitIndicator : public Platform::Behaviour {
public:
    // What the rings tell, in the order a ball passes them.
    enum class RingState { Hidden, Closing, InReach, Perfect, Missed };

    // The pictures of both rings in one state, white so that the state's colour tints them. A
    // picture left empty keeps the one laid out.
    struct RingPictures {
        Platform::SpritePtr inner;
        Platform::SpritePtr outer;
    };

    Platform::Ref<Platform::UiImage> outerIndicator;
    Platform::Ref<Platform::UiImage> innerIndicator;
    Platform::Ref<Platform::SceneObject> indicatorContainer;
    Platform::Vec3 outerIndicatorScale{1, 1, 1};
    Platform::Vec3 innerIndicatorScale{1, 1, 1};
    // Scene data: the rings while the ball comes (and hidden), once it can be hit, in the perfect
    // moment, and once it is too late.
    RingPictures closingRings;
    RingPictures inReachRings;
    RingPictures perfectRings;
    RingPictures missedRings;
    // Scene data: a ball that has turned into a bomb shows this in the rings' centre and gives
    // the rings this colour, none of the timing's own, so that it reads as no ball to hit.
    Platform::Ref<Platform::UiImage> bombIcon;
    Platform::ColorRgba bombColor{1.0f, 0.55f, 0.0f, 1.0f};
    // Scene data: played once a ball, as the rings show its perfect moment, for a player who has
    // switched the timing tick on and the sound too. A bomb is no ball to hit: it never ticks.
    Platform::AudioClipPtr PerfectTickSound;

    // Takes the rings as laid out and keeps their scales.
    void Bind(Platform::UiImage& outer, Platform::UiImage& inner, Platform::SceneObject& container);

    void Initialize(Crashyard::Ball& spawnedBall);

    void BallProgressChanged(float ballProgress);
    void BallEnteredHitArea();
    void BallEnteredPerfectArea();
    void BallExitedHitArea();
    void BattingSuccessful(bool isPerfect, bool isTrickBall);
    void BattingFailed();

    // The rings for the moment the frame will be shown (the engine's presentation time).
    void Present(double gameTime);
    RingState State() const { return state; }
    // The ball the rings follow is a trick ball that has shown its bomb.
    bool ShowsBomb() const { return showsBomb; }

    void Awake() override;
    void OnDestroy() override;

private:
    // The one place the rings take their look: from the state, and the bomb once it shows.
    void ShowState(RingState shown);
    const RingPictures& PicturesOf(RingState shown) const;
    bool ContainerShown() const;
    void TellThePerfectMoment();
    void ShowClosingRing(float clampedProgress);
    void Hide();

    Platform::Ref<Crashyard::Ball> trackedBall;
    RingState state = RingState::Hidden;
    bool showsBomb = false;
    bool perfectMomentTold = false;
    int presentation = 0;
};

}  // namespace Crashyard::UI
