#pragma once

#include "platform/Template.h"

namespace Crashyard {

// The whole user interface, laid out for a portrait phone: the canvas with its event system and
// UIController, the loading screen, the lobby with the main menu, the shop and the lobby's popups,
// and the in-game container with every in-match screen and the pause popup. The game controller
// instantiates it once.
//
// Widget paths from the canvas, for taps by name:
//   Lobby/MainMenu/StartButton, Lobby/MainMenu/NameField, Lobby/MainMenu/ChallengeButton,
//   Lobby/MainMenu/EarnCoinButton, Lobby/MainMenu/SettingsButton,
//   Lobby/MainMenu/LeaderboardButton, Lobby/MainMenu/ShopButton,
//   Lobby/MainMenu/Coins/CoinText, Lobby/MainMenu/RoundNameText,
//   Lobby/MainMenu/NotEnoughCoinNotice (rests under Lobby/MainMenu/TopBar)
//   NoVideoNotice (rests above the top of the screen)
//   Lobby/Settings/AudioButton, Lobby/Settings/VibrationButton, Lobby/Settings/TimingTickButton,
//   Lobby/Settings/BackButton
//   Lobby/EarnReward/WatchAdButton, Lobby/EarnReward/BackButton
//   Lobby/MessageBox/YesButton, Lobby/MessageBox/NoButton, Lobby/MessageBox/DescriptionText
//   the shop's: see ShopLayout.h
//   InGame/GamePause/ResumeButton, InGame/GamePause/MainMenuButton,
//   InGame/GamePause/AudioButton, InGame/GamePause/VibrationButton,
//   InGame/GamePause/TimingTickButton
Platform::TemplatePtr MakeUiTemplate();

inline constexpr const char* UiTemplatePath = "UI/Interface";

}  // namespace Crashyard
