#pragma once

#include "platform/Template.h"

namespace Crashyard {

// The whole user interface, laid out for a portrait phone: the canvas with its event system and
// UIController, the loading screen, the lobby with the main menu, and the in-game container
// with every in-match screen and the pause popup. The game controller instantiates it once.
//
// Widget paths from the canvas, for taps by name:
//   Lobby/MainMenu/StartButton, Lobby/MainMenu/LeaderboardButton, Lobby/MainMenu/NameField
//   InGame/GamePause/ResumeButton, InGame/GamePause/MainMenuButton,
//   InGame/GamePause/AudioButton, InGame/GamePause/VibrationButton
Platform::TemplatePtr MakeUiTemplate();

inline constexpr const char* UiTemplatePath = "UI/Interface";

}  // namespace Crashyard
