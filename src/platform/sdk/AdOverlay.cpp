/*
 * Runs the state of one ad at a time, from Open to Hide. Advance counts the ad down, reports
 * completion once and then times the optional automatic close. Pressing skip or close, or leaving
 * early, ends it through Hide.
 */
#include "platform/sdk/AdOverlay.h"

#include <cmath>
#include <utility>

namespace Platform::Sdk {

int AdOverlay::CountdownSeconds() const {
    // Rounds up, so 4.2 shows 5; the tiny subtraction keeps 3.0000000001 from showing 4.
    return secondsLeft_ > 0 ? static_cast<int>(std::ceil(secondsLeft_ - 1e-9)) : 0;
}

bool AdOverlay::Open(AdPresentation presentation, AdOverlayHandlers handlers) {
    if (visible_) {
        return false;
    }
    visible_ = true;
    presentation_ = std::move(presentation);
    handlers_ = std::move(handlers);
    secondsLeft_ = presentation_.seconds;
    finishedFor_ = 0.0;
    return true;
}

bool AdOverlay::PressSkip() {
    if (!HasSkipButton()) {
        return false;
    }
    Hide(&AdOverlayHandlers::skipped);
    return true;
}

bool AdOverlay::PressClose() {
    if (!HasCloseButton()) {
        return false;
    }
    Hide(&AdOverlayHandlers::closed);
    return true;
}

bool AdOverlay::PressAd() {
    if (!visible_) {
        return false;
    }
    if (handlers_.clicked) {
        // Called through a copy, as the handler may close the overlay and so empty handlers_ while
        // it runs.
        const std::function<void()> clicked = handlers_.clicked;
        clicked();
    }
    return true;
}

void AdOverlay::LeaveEarly() {
    if (visible_) {
        Hide(&AdOverlayHandlers::skipped);
    }
}

void AdOverlay::Advance(double seconds) {
    if (!visible_) {
        return;
    }
    if (secondsLeft_ > 0) {
        secondsLeft_ -= seconds;
        // Sums of fixed steps land a hair above the whole seconds they add up to.
        if (secondsLeft_ <= 1e-9) {
            secondsLeft_ = 0;
            if (handlers_.completed) {
                const std::function<void()> completed = handlers_.completed;
                completed();
            }
        }
        // Time left over from the step that ends the countdown does not count towards the
        // automatic close.
        return;
    }
    finishedFor_ += seconds;
    if (presentation_.closeAfterSeconds &&
        finishedFor_ + 1e-9 >= *presentation_.closeAfterSeconds) {
        PressClose();
    }
}

void AdOverlay::Hide(const std::function<void()> AdOverlayHandlers::*then) {
    // Taken out before the state is cleared, so the handler can already open the next ad.
    const std::function<void()> handler = handlers_.*then;
    visible_ = false;
    handlers_ = {};
    if (handler) {
        handler();
    }
}

}  // namespace Platform::Sdk
