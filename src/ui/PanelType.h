#pragma once

#include <cstdint>
#include <string_view>

namespace Crashyard::Data {

// The full-screen panels of the two routers. The name of a value is the screen name that the
// analytics hear when the panel is opened.
enum class PanelType : std::uint8_t {
    Undefined = 0,
    MainMenu = 1,
    Shop = 2,
    Versus = 3,
    HUD = 4,
    MatchResult = 5,
    BonusRoundResult = 6,
    BonusGameStart = 7,
    TournamentResult = 8,
};

constexpr std::string_view ToString(PanelType type) {
    switch (type) {
        case PanelType::Undefined:
            return "Undefined";
        case PanelType::MainMenu:
            return "MainMenu";
        case PanelType::Shop:
            return "Shop";
        case PanelType::Versus:
            return "Versus";
        case PanelType::HUD:
            return "HUD";
        case PanelType::MatchResult:
            return "MatchResult";
        case PanelType::BonusRoundResult:
            return "BonusRoundResult";
        case PanelType::BonusGameStart:
            return "BonusGameStart";
        case PanelType::TournamentResult:
            return "TournamentResult";
    }
    return "Undefined";
}

}  // namespace Crashyard::Data
