/*
 * Keeps the state of the rating prompt: Open resets it, PressStar sets or changes the choice, and
 * PressSubmit or PressNotNow ends it through Close.
 */
#include "platform/sdk/RatingPromptOverlay.h"

#include <utility>

namespace Platform::Sdk {

bool RatingPromptOverlay::PressStar(int stars) {
    if (!visible_ || stars < 1 || stars > MaxStars) {
        return false;
    }
    stars_ = stars;
    return true;
}

bool RatingPromptOverlay::PressSubmit() {
    if (!CanSubmit()) {
        return false;
    }
    Close(stars_);
    return true;
}

bool RatingPromptOverlay::PressNotNow() {
    if (!visible_) {
        return false;
    }
    Close(std::nullopt);
    return true;
}

void RatingPromptOverlay::Open(Answer answer) {
    visible_ = true;
    stars_ = 0;
    answer_ = std::move(answer);
}

void RatingPromptOverlay::Close(std::optional<int> stars) {
    visible_ = false;
    // The member is emptied before the call, so a callback that opens the prompt again does not
    // lose its new answer.
    const Answer answer = std::exchange(answer_, {});
    if (answer) {
        answer(stars);
    }
}

}  // namespace Platform::Sdk
