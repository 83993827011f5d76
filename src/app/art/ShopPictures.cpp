/*
 * Draws the shop's small pictures on canvases and puts the pictures of its items in the asset
 * registry. Each picture function draws on its first call, keeps the sprite in a function-local
 * static and hands that same pointer to later callers. Shapes are painted in order, later ones
 * over earlier ones, and y grows downwards. Registration works by path instead: portraits first,
 * then a factory for each bat whose path is still free.
 */
#include "app/art/ShopPictures.h"

#include <memory>
#include <string>

#include "app/art/ArtKit.h"
#include "app/art/Canvas.h"
#include "app/art/MatchArt.h"
#include "app/art/ScreenPictures.h"
#include "flow/ShopData.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

constexpr ColorRgba White{1, 1, 1, 1};

}  // namespace

SpritePtr ItemFramePicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/ItemFrame", 128, 128);
        canvas.Line({10, 10}, {118, 10}, 10, White);
        canvas.Line({118, 10}, {118, 118}, 10, White);
        canvas.Line({118, 118}, {10, 118}, 10, White);
        canvas.Line({10, 118}, {10, 10}, 10, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr ItemCardPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/ItemCard", 128, 128);
        canvas.Box({64, 64}, {60, 60}, 16, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr PadlockPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/Padlock", 128, 128);
        const ColorRgba steel = Rgb(205, 210, 222);
        const ColorRgba gold = Rgb(250, 196, 52);
        // The shackle goes first so that the body hides its lower half: the ring is centred at y =
        // 50, and the body's box, given by half extents, starts at 82 - 32 = 50.
        canvas.Ring({64, 50}, 26, 11, steel);
        canvas.Box({64, 82}, {40, 32}, 9, gold);
        canvas.Box({64, 82}, {34, 26}, 6, Rgb(232, 170, 30));
        canvas.Circle({64, 76}, 8, Rgb(70, 50, 20));
        canvas.Box({64, 90}, {3.5f, 10}, 2, Rgb(70, 50, 20));
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr TabPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/Tab", 256, 112);
        // This box ends at 64 + 62 = 126, past the canvas's 112. Its lower corners start to round
        // at 126 - 30 = 96, and the next box, from 80 to 112, fills them out.
        canvas.Box({128, 64}, {124, 62}, 30, White);
        // Square at the foot, where the tab meets the grid.
        canvas.Box({128, 96}, {124, 16}, 0, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr ArrowPicture(bool pointsRight) {
    // Both arrows are made on the first call, whichever way it points. They mirror each other
    // about x = 48, so 30 and 66 swap.
    static const SpritePtr right = [] {
        Canvas canvas("Pictures/ArrowRight", 96, 128);
        canvas.Line({30, 24}, {66, 64}, 16, White);
        canvas.Line({66, 64}, {30, 104}, 16, White);
        return AsSprite(canvas.Finish());
    }();
    static const SpritePtr left = [] {
        Canvas canvas("Pictures/ArrowLeft", 96, 128);
        canvas.Line({66, 24}, {30, 64}, 16, White);
        canvas.Line({30, 64}, {66, 104}, 16, White);
        return AsSprite(canvas.Finish());
    }();
    return pointsRight ? right : left;
}

SpritePtr CoinPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/ShopCoin", 96, 96);
        canvas.Circle({48, 48}, 45, Rgb(214, 150, 20));
        canvas.Circle({48, 48}, 37, Rgb(255, 204, 48));
        canvas.Box({48, 48}, {7, 20}, 3, Rgb(214, 150, 20));
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr VideoPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/Video", 128, 96);
        canvas.Box({52, 48}, {44, 32}, 10, White);
        canvas.Triangle({92, 48}, {124, 22}, {124, 74}, White);
        canvas.Triangle({40, 32}, {40, 64}, {66, 48}, Rgb(60, 186, 84));
        return AsSprite(canvas.Finish());
    }();
    return made;
}

void RegisterShopItemPictures(AssetRegistry& assets) {
    RegisterPortraitSprites(assets);
    ShopData catalogue;
    catalogue.CreateArrays();
    for (const ItemData& bat : catalogue.BatSkinArray) {
        const std::string path = "Textures/" + bat.ImageName;
        if (assets.Contains(path)) {
            continue;
        }
        // The id is copied into the factory because the catalogue is a local and is gone once this
        // function returns. A bat without a texture still gets a sprite, with an empty name.
        assets.RegisterFactory<Sprite>(path, [id = bat.Id] {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = BatPicture(id);
            sprite->name = sprite->texture ? sprite->texture->name : "";
            return sprite;
        });
    }
}

}  // namespace Crashyard::Art
