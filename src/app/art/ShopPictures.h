#pragma once

// The shop's pictures, made by code once and shared: the item frame, the padlock over items not
// owned, the tab plate, the page arrows, the coin and the video mark. White where the layout
// tints them.

#include "platform/AssetRegistry.h"
#include "platform/Texture.h"

namespace Crashyard::Art {

Platform::SpritePtr ItemFramePicture();  // white
Platform::SpritePtr ItemCardPicture();   // white
Platform::SpritePtr PadlockPicture();
Platform::SpritePtr TabPicture();  // white
Platform::SpritePtr ArrowPicture(bool pointsRight);
Platform::SpritePtr CoinPicture();
Platform::SpritePtr VideoPicture();

// The shop's items look their pictures up as "Textures/" followed by their image name: the
// skins' portraits and the bats' pictures. A path that already holds an asset is left as it is.
void RegisterShopItemPictures(Platform::AssetRegistry& assets);

}  // namespace Crashyard::Art
