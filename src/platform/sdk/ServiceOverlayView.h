#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace Platform {
class SceneObject;
class UiButton;
class UiText;
}  // namespace Platform

namespace Platform::Sdk {

class ServiceHost;

// Puts the services' full-screen overlays on the screen: the ad with its countdown and its skip
// and close buttons, the leaderboard, and the rating prompt. It is a canvas drawn over every
// screen of the game; while an overlay shows, its dark backdrop takes every tap, so nothing of
// the game below is pressed. Each frame it shows what the overlay models say, and its buttons
// press theirs.
class ServiceOverlayView : public Behaviour {
public:
    static constexpr int OverlaySortOrder = 1000;

    void Awake() override;
    void LateUpdate() override;

private:
    struct AdPanel {
        Ref<SceneObject> root;
        Ref<UiText> title;
        Ref<UiText> countdown;
        Ref<SceneObject> skip;
        Ref<SceneObject> close;
    };
    struct LeaderboardPanel {
        Ref<SceneObject> root;
        Ref<UiText> title;
        Ref<UiText> rows;
    };
    struct RatingPanel {
        Ref<SceneObject> root;
        std::vector<Ref<UiText>> stars;
        Ref<UiButton> submit;
    };

    void BuildAdPanel(SceneObject& canvas);
    void BuildLeaderboardPanel(SceneObject& canvas);
    void BuildRatingPanel(SceneObject& canvas);
    void ShowAd(ServiceHost& host);
    void ShowLeaderboard(ServiceHost& host);
    void ShowRating(ServiceHost& host);

    AdPanel ad_;
    LeaderboardPanel leaderboard_;
    RatingPanel rating_;
};

}  // namespace Platform::Sdk
