#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the shop sells: a bat for the hand or a skin for the whole character.
enum class ItemType : std::int32_t {
    Bat = 0,
    Skin = 1,
};

namespace Crashyard {

// One item of the shop. `Id` is the item's CharacterType or BatType value.
struct ItemData {
    int Id = 0;
    std::string ImageName;
    // Coins; -1 for an item the shop never sells (the special characters).
    int Price = -1;
    ::ItemType ItemType = ::ItemType::Skin;
};

// The shop's fixed catalogue: the normal skins, the bats and the special characters.
class ShopData {
public:
    static constexpr int NotForSale = -1;

    // Empty until CreateArrays.
    std::vector<ItemData> PlayerSkinArray;
    std::vector<ItemData> BatSkinArray;
    std::vector<ItemData> SpecialPlayerSkinArray;

    // Fills the three lists, replacing any earlier ones.
    void CreateArrays();
    // -1 when no item has that id. A type the shop does not know logs an error and reads -1 too,
    // so a bad call can never sell anything.
    int GetItemPriceWithId(ItemType type, int id) const;
    // Whether the player's record owns the skin or bat; false without a record.
    static bool IsItemOwned(ItemType type, int id);
};

}  // namespace Crashyard
