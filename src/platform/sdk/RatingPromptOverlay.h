#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace Platform::Sdk {

// The store's rating prompt: five stars, Submit once a star is chosen, and Not Now.
class RatingPromptOverlay {
public:
    static constexpr std::string_view Title = "Enjoying the game?";
    static constexpr std::string_view Message = "Tap a star to rate it in the store.";
    static constexpr std::string_view SubmitText = "Submit";
    static constexpr std::string_view NotNowText = "Not Now";
    static constexpr int MaxStars = 5;

    // Hears the stars given, or none when the player said Not Now.
    using Answer = std::function<void(std::optional<int> stars)>;

    bool Visible() const { return visible_; }
    int SelectedStars() const { return stars_; }
    bool CanSubmit() const { return visible_ && stars_ > 0; }

    bool PressStar(int stars);
    bool PressSubmit();
    bool PressNotNow();

    void Open(Answer answer);

private:
    void Close(std::optional<int> stars);

    bool visible_ = false;
    int stars_ = 0;
    Answer answer_;
};

}  // namespace Platform::Sdk
