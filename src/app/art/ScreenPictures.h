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

// White, so the layout tints them.
Platform::SpritePtr RingPicture();
Platform::SpritePtr DiscPicture();
Platform::SpritePtr AvatarPicture();
Platform::SpritePtr CheckMarkPicture();
Platform::SpritePtr FailMarkPicture();
Platform::SpritePtr FramePicture();

// The versus screen looks a contestant's portrait up as "Textures/" followed by the skin's name.
// A path that already holds another asset is left as it is.
void RegisterPortraitSprites(Platform::AssetRegistry& assets);

}  // namespace Crashyard::Art
