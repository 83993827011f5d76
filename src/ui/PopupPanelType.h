#pragma once

#include <cstdint>
#include <string_view>

namespace Crashyard::Data {

// The popups that lie over the full-screen panels. The name of a value is the screen name that
// the analytics hear when the popup is opened through a router.
enum class PopupPanelType : std::uint8_t {
    Undefined = 0,
    Settings = 1,
    EarnReward = 2,
    MessageBox = 3,
    ProgressReward = 4,
    GamePause = 5,
};

constexpr std::string_view ToString(PopupPanelType type) {
    switch (type) {
        case PopupPanelType::Undefined:
            return "Undefined";
        case PopupPanelType::Settings:
            return "Settings";
        case PopupPanelType::EarnReward:
            return "EarnReward";
        case PopupPanelType::MessageBox:
            return "MessageBox";
        case PopupPanelType::ProgressReward:
            return "ProgressReward";
        case PopupPanelType::GamePause:
            return "GamePause";
    }
    return "Undefined";
}

}  // namespace Crashyard::Data
