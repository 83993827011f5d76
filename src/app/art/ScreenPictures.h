#pragma once

// The pictures of the in-match screens, made by code once and shared: the four result banners,
// the trophy, the bonus game's rays, glow and title, the timing rings, the ladder's marks and
// frame, the result rows' avatar, and the skins' portraits under "Textures/<skin name>".

#include "platform/AssetRegistry.h"
#include "platform/Texture.h"

namespace Crashyard::Art {

Platform::SpritePtr EpicWinPicture();
Platform::SpritePtr WinPicture();
Platform::SpritePtr TiePicture();
Platform::SpritePtr LosePicture();

Platform::SpritePtr TrophyPicture();
Platform::SpritePtr RaysPicture();
Platform::SpritePtr GlowPicture();
Platform::SpritePtr BonusGameTitlePicture();

// The timing rings, white so that the state they show tints them, and each of its own shape so
// that they read without their colours: thin, thick, thick round a filled centre (a target), and
// broken into dashes, with a cross inside for the inner ring of a ball gone by.
Platform::SpritePtr ThinRingPicture();
Platform::SpritePtr ThickRingPicture();
Platform::SpritePtr TargetRingPicture();
Platform::SpritePtr BrokenRingPicture();
Platform::SpritePtr BrokenRingCrossPicture();
// A round black bomb with its fuse lit, in its own colours: the rings show it in their centre
// when the ball on its way has turned into a bomb.
Platform::SpritePtr BombIconPicture();

// White, so the layout tints them.
Platform::SpritePtr DiscPicture();
Platform::SpritePtr AvatarPicture();
Platform::SpritePtr CheckMarkPicture();
Platform::SpritePtr FailMarkPicture();
Platform::SpritePtr FramePicture();

// The versus screen looks a contestant's portrait up as "Textures/" followed by the skin's name.
// A path that already holds another asset is left as it is.
void RegisterPortraitSprites(Platform::AssetRegistry& assets);

}  // namespace Crashyard::Art
