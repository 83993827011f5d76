/*
 * Holds the shop's price list and answers what an item costs and whether the player owns it.
 * CreateArrays has to run before prices are asked for, since until then each lookup finds nothing
 * and reads as not for sale. Ownership comes from the player's record instead and needs no lists.
 * Skins and bats both count from 1, so an id means something only together with its type.
 */
#include "flow/ShopData.h"

#include <algorithm>
#include <string>

#include "flow/DataUtility.h"

#include "platform/Log.h"

namespace Crashyard {

namespace {

constexpr int NormalPrice = 150;
// Green is the one normal skin that costs more.
constexpr int GreenPrice = 250;

// Ids 1 to 12 belong here and 13 to 18 to the special skins. The two lists share no id, so the
// order they are searched in does not change a price.
std::vector<ItemData> NormalSkins() {
    return {
        {1, "Blue", NormalPrice, ItemType::Skin},
        {2, "Green", GreenPrice, ItemType::Skin},
        {3, "Yellow", NormalPrice, ItemType::Skin},
        {4, "Purple", NormalPrice, ItemType::Skin},
        {5, "Red", NormalPrice, ItemType::Skin},
        {6, "Black", NormalPrice, ItemType::Skin},
        {7, "Ninja", NormalPrice, ItemType::Skin},
        {8, "BasketballPlayer", NormalPrice, ItemType::Skin},
        {9, "Joker", NormalPrice, ItemType::Skin},
        {10, "RedStripes", NormalPrice, ItemType::Skin},
        {11, "Skeleton", NormalPrice, ItemType::Skin},
        {12, "Naruto", NormalPrice, ItemType::Skin},
    };
}

std::vector<ItemData> Bats() {
    return {
        {1, "BrownBat", NormalPrice, ItemType::Bat},
        {2, "PurpleBat", NormalPrice, ItemType::Bat},
        {3, "BlueBat", NormalPrice, ItemType::Bat},
        {4, "RedBat", NormalPrice, ItemType::Bat},
        {5, "WhiteBat", NormalPrice, ItemType::Bat},
        {6, "FlamingBat", NormalPrice, ItemType::Bat},
        {7, "GoldenBat", NormalPrice, ItemType::Bat},
        {8, "FireBat", NormalPrice, ItemType::Bat},
        {9, "RickBat", NormalPrice, ItemType::Bat},
        {10, "RainbowBat", NormalPrice, ItemType::Bat},
        {11, "USABat", NormalPrice, ItemType::Bat},
        {12, "SweetBat", NormalPrice, ItemType::Bat},
    };
}

// Earned on the progress track or by winning the challenge, never sold.
std::vector<ItemData> SpecialSkins() {
    return {
        {13, "Astronaut", ShopData::NotForSale, ItemType::Skin},
        {14, "Bunny", ShopData::NotForSale, ItemType::Skin},
        {15, "Matrix", ShopData::NotForSale, ItemType::Skin},
        {16, "Rick", ShopData::NotForSale, ItemType::Skin},
        {17, "AfroGirl", ShopData::NotForSale, ItemType::Skin},
        {18, "Mathilda", ShopData::NotForSale, ItemType::Skin},
    };
}

// The pointer leads into the list itself and is good only until that list is filled again.
const ItemData* FindItem(const std::vector<ItemData>& items, int id) {
    for (const ItemData& item : items) {
        if (item.Id == id) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

void ShopData::CreateArrays() {
    PlayerSkinArray = NormalSkins();
    BatSkinArray = Bats();
    SpecialPlayerSkinArray = SpecialSkins();
}

// Skin 2 costs 250. Skin 14 is missing from the normal list, is found among the special ones and
// gives -1. Bat 13 is in no list and gives -1 as well, so the result does not tell an unknown item
// from an unsold one.
int ShopData::GetItemPriceWithId(ItemType type, int id) const {
    const ItemData* item = nullptr;
    switch (type) {
        case ItemType::Skin:
            item = FindItem(PlayerSkinArray, id);
            if (item == nullptr) {
                item = FindItem(SpecialPlayerSkinArray, id);
            }
            break;
        case ItemType::Bat:
            item = FindItem(BatSkinArray, id);
            break;
        default:
            Platform::Log::Error("ShopData: type is out of range (" +
                                 std::to_string(static_cast<int>(type)) + ")");
            return NotForSale;
    }
    return item != nullptr ? item->Price : NotForSale;
}

// Whatever is not a bat is looked up as a skin, with no error logged for an unknown type. The id
// is not checked against the catalogue.
bool ShopData::IsItemOwned(ItemType type, int id) {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    if (!data) {
        return false;
    }
    return type == ItemType::Bat ? data->IsBatUnlocked(id) : data->IsSkinUnlocked(id);
}

}  // namespace Crashyard
