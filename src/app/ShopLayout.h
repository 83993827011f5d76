#pragma once

// The shop panel of the lobby, built by code. Paths below the canvas, for scenarios and tests:
//   Lobby/Shop                                   the panel (hidden until the shop opens)
//   Lobby/Shop/BackButton, Lobby/Shop/AddCoinButton, Lobby/Shop/Coins/CoinText
//   Lobby/Shop/PlayerSkinTabButton, Lobby/Shop/BatSkinTabButton,
//   Lobby/Shop/PlayerSpecialSkinTabButton        the tabs (BottomBorder child: the border)
//   Lobby/Shop/PlayerSkinList, Lobby/Shop/BatSkinList, Lobby/Shop/PlayerSpecialSkinList
//                                                the grids, each with BackButton and NextButton
//   Lobby/Shop/<grid>/ScrollView/Content/Page<p>/Item<id>
//                                                an item by its skin or bat id, p from 0
//   Lobby/Shop/BuyButton (PriceText child), Lobby/Shop/SelectButton, Lobby/Shop/WatchAdButton
// The ShopController sits on the lobby container.

#include "platform/SceneObject.h"

namespace Crashyard {

void BuildShopPanel(Platform::SceneObject& lobbyContainer);

}  // namespace Crashyard
