#pragma once

#include "match/MissedSwing.h"

namespace Crashyard {

class Ball;
class Match;

// What the match tells the screens while it runs; the game's UI controller answers it.
class IMatchUi {
public:
    // At every start: the HUD resets its scores and listens to the match's events.
    virtual void InitializeMatchUi(Match& match) = 0;
    // Every ball pitched to the player, for the timing indicator.
    virtual void InitializePlayerHitIndicator(Ball& playerBall) = 0;
    // Every hit of the player that is no trick ball, with the streak after it.
    virtual void ShowPlayerHitSuccesfullUI(bool isPerfect, int perfectCount) = 0;
    // A swing of the player's that came too early or too late for the ball on its way.
    virtual void ShowPlayerMissedSwingUI(MissedSwing missedSwing) = 0;

protected:
    IMatchUi() = default;
    IMatchUi(const IMatchUi&) = default;
    IMatchUi& operator=(const IMatchUi&) = default;
    ~IMatchUi() = default;
};

}  // namespace Crashyard
