#pragma once

// The pictures of the main menu and the lobby's popups, made by code once and shared: the
// buttons' icons (the coin and the video mark are the shop's) and the on and off pictures of the
// sound, vibration and timing tick switches, which the pause popup shows too.

#include "platform/Texture.h"

namespace Crashyard::Art {

Platform::SpritePtr SettingsPicture();
Platform::SpritePtr ShopPicture();
Platform::SpritePtr ChallengePicture();
Platform::SpritePtr LeaderboardPicture();
Platform::SpritePtr NoticePicture();

Platform::SpritePtr AudioOnPicture();
Platform::SpritePtr AudioOffPicture();
Platform::SpritePtr VibrationOnPicture();
Platform::SpritePtr VibrationOffPicture();
// A metronome: the tick that marks the perfect moment.
Platform::SpritePtr TimingTickOnPicture();
Platform::SpritePtr TimingTickOffPicture();

}  // namespace Crashyard::Art
