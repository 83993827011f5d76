#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Platform::Sdk {

// Video: a placement of the fallback network, which does not tell its kind.
enum class AdFormat { RewardedVideo, Interstitial, Video };

// What an ad network puts on the screen.
struct AdPresentation {
    std::string networkName;
    std::string unit;
    AdFormat format = AdFormat::RewardedVideo;
    double seconds = 5.0;
    bool skippable = false;
    // The player closes the finished ad by themself after this long; unset: they press Close.
    std::optional<double> closeAfterSeconds;
};

// What the network hears back from the screen. Each is called after the overlay has changed,
// so a handler may open the next ad at once.
struct AdOverlayHandlers {
    std::function<void()> completed;  // the countdown ran out: the ad played to its end
    std::function<void()> closed;     // closed after it played to its end
    std::function<void()> skipped;    // skipped, or left before its end
    std::function<void()> clicked;
};

// The full-screen ad of the local ad networks: a countdown, then a close button; skippable ads
// also have a skip button while the countdown runs. It runs on unscaled time, so it plays on
// while the game stands still. A renderer draws it from the read side; tests, the scenario
// runner and the window press its buttons.
class AdOverlay {
public:
    bool Visible() const { return visible_; }
    const AdPresentation& Presentation() const { return presentation_; }
    double SecondsLeft() const { return secondsLeft_; }
    // The whole seconds a countdown shows: 5, 4, ... 1.
    int CountdownSeconds() const;
    bool HasSkipButton() const { return visible_ && presentation_.skippable && secondsLeft_ > 0; }
    bool HasCloseButton() const { return visible_ && secondsLeft_ <= 0; }

    // Each is false, and does nothing, when the button is not there.
    bool PressSkip();
    bool PressClose();
    bool PressAd();

    // For the networks. Open is refused while another ad is on the screen.
    bool Open(AdPresentation presentation, AdOverlayHandlers handlers);
    // The player leaves before the end (the back key): like a skip, on any ad.
    void LeaveEarly();
    void Advance(double seconds);

private:
    void Hide(const std::function<void()> AdOverlayHandlers::*then);

    bool visible_ = false;
    AdPresentation presentation_;
    AdOverlayHandlers handlers_;
    double secondsLeft_ = 0.0;
    double finishedFor_ = 0.0;
};

}  // namespace Platform::Sdk
