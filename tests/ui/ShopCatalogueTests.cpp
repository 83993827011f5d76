/*
 * Checks the shop's catalogue as plain data, with no screen or engine: ids, kinds, prices, and
 * that each item's image name finds a registered picture. CreateArrays fills the lists, so it
 * comes before any lookup. Prices are then asked for by kind and id, and -1 answers for an item
 * that is not for sale or not known.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/art/ShopPictures.h"
#include "flow/ShopData.h"
#include "platform/AssetRegistry.h"
#include "platform/Log.h"
#include "platform/Texture.h"

namespace Crashyard {
namespace {

TEST(ShopCatalogue, HoldsTwelveSkinsTwelveBatsAndSixSpecialCharactersWithTheirPictures) {
    ShopData data;
    EXPECT_TRUE(data.PlayerSkinArray.empty());
    data.CreateArrays();
    data.CreateArrays();  // replaces, never appends
    ASSERT_EQ(data.PlayerSkinArray.size(), 12u);
    ASSERT_EQ(data.BatSkinArray.size(), 12u);
    ASSERT_EQ(data.SpecialPlayerSkinArray.size(), 6u);

    Platform::AssetRegistry assets;
    Art::RegisterShopItemPictures(assets);
    const auto expectItem = [&](const ItemData& item, int id, ItemType type, int price) {
        EXPECT_EQ(item.Id, id);
        EXPECT_EQ(item.ItemType, type) << item.ImageName;
        EXPECT_EQ(item.Price, price) << item.ImageName;
        const auto picture = assets.Load<Platform::Sprite>("Textures/" + item.ImageName);
        // Tests the pointer before its texture, so a missing picture fails with its name instead
        // of crashing the run.
        EXPECT_TRUE(picture && picture->texture) << item.ImageName << " has no picture";
    };
    for (int i = 0; i < 12; ++i) {
        // Ids start at 1 while the arrays start at 0: index 1 is id 2, the one skin that costs
        // 250.
        expectItem(data.PlayerSkinArray[i], i + 1, ItemType::Skin, i + 1 == 2 ? 250 : 150);
        expectItem(data.BatSkinArray[i], i + 1, ItemType::Bat, 150);
    }
    for (int i = 0; i < 6; ++i) {
        // Special characters share the Skin kind, so their ids carry on after the twelve skins,
        // from 13 at index 0 to 18 at index 5.
        expectItem(data.SpecialPlayerSkinArray[i], i + 13, ItemType::Skin, -1);
    }
    EXPECT_EQ(data.PlayerSkinArray[1].ImageName, "Green");
    EXPECT_EQ(data.BatSkinArray[10].ImageName, "USABat");
    EXPECT_EQ(data.SpecialPlayerSkinArray[5].ImageName, "Mathilda");
}

class ShopPrice : public ::testing::TestWithParam<std::tuple<ItemType, int, int>> {};

TEST_P(ShopPrice, IsTheCataloguePriceOrMinusOneForAnIdNotInIt) {
    const auto [type, id, price] = GetParam();
    ShopData data;
    data.CreateArrays();
    EXPECT_EQ(data.GetItemPriceWithId(type, id), price);
}

// Skin 13 is in the catalogue but has no price, while 0 and 19 lie just outside the skin ids. Bats
// end at 12, so bat 13 is unknown.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ShopPrice,
    ::testing::Values(std::tuple{ItemType::Skin, 2, 250}, std::tuple{ItemType::Skin, 1, 150},
                      std::tuple{ItemType::Skin, 13, -1}, std::tuple{ItemType::Skin, 0, -1},
                      std::tuple{ItemType::Skin, 19, -1}, std::tuple{ItemType::Bat, 7, 150},
                      std::tuple{ItemType::Bat, 13, -1}, std::tuple{ItemType::Bat, 0, -1}));

TEST(ShopCatalogue, AnUnknownItemTypeIsLoggedAsOutOfRangeAndIsNotForSale) {
    ShopData data;
    data.CreateArrays();
    Platform::LogCapture log;
    // Id 2 exists for skins and for bats, so only the forced kind can cause the -1.
    EXPECT_EQ(data.GetItemPriceWithId(static_cast<ItemType>(7), 2), -1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("type is out of range"), std::string::npos);
}

}  // namespace
}  // namespace Crashyard
