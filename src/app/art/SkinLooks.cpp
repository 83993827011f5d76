/*
 * Keeps the fixed looks of the skins and the names of the bats, and looks them up by ids that
 * count from 1. A skin lookup goes through one path: the id is checked, a bad one is logged and
 * becomes 1, and the id less one picks the row, from which the name or colour is read. Bat names
 * follow the same path over their own list. The order of the rows is therefore part of the data,
 * since a row's place is its id. The tables are constant, so a lookup changes nothing but the log.
 */
#include <array>
#include <string>

#include "app/art/ArtKit.h"
#include "app/art/MatchArt.h"
#include "app/art/SkinLook.h"
#include "platform/Log.h"

namespace Crashyard::Art {

using Platform::ColorRgba;

namespace {

// These tones are shared between rows of the table, so a change to one recolours each figure that
// names it; LightSkin alone is used by ten rows.
constexpr ColorRgba LightSkin = Rgb(255, 214, 178);
constexpr ColorRgba TannedSkin = Rgb(226, 170, 122);
constexpr ColorRgba BrownSkin = Rgb(164, 108, 70);
constexpr ColorRgba DarkSkin = Rgb(112, 70, 44);
constexpr ColorRgba White = Rgb(250, 250, 250);
constexpr ColorRgba Denim = Rgb(52, 74, 122);
// Five of the six plain skins wear these; the Black row has its own dark shoes.
constexpr ColorRgba Sneaker = Rgb(245, 245, 245);

// Bat ids, as the game numbers them.
constexpr int Brown = 1, PurpleBat = 2, BlueBat = 3, RedBat = 4, WhiteBat = 5, Flaming = 6,
              Golden = 7, Fire = 8, RickBat = 9, Rainbow = 10, Usa = 11, Sweet = 12;

// The trail colours are the game's own values; the rest is the look of the figure.
const std::array<SkinLook, SkinCount> Looks{{
    {"Blue",
     {0, 0, 1, 1},
     LightSkin,
     Rgb(36, 92, 235),
     Denim,
     Sneaker,
     Rgb(92, 58, 30),
     Rgb(255, 255, 255),
     SkinFeature::Cap,
     BlueBat},
    {"Green",
     {0, 1, 0, 1},
     TannedSkin,
     Rgb(46, 200, 70),
     Rgb(60, 60, 70),
     Sneaker,
     Rgb(40, 26, 16),
     Rgb(255, 255, 255),
     SkinFeature::Cap,
     Brown},
    {"Yellow",
     {1, 0.92156863f, 0.015686275f, 1},
     LightSkin,
     Rgb(255, 220, 20),
     Denim,
     Sneaker,
     Rgb(196, 120, 40),
     Rgb(255, 255, 255),
     SkinFeature::Cap,
     Golden},
    {"Purple",
     {1, 0, 1, 1},
     BrownSkin,
     Rgb(225, 40, 225),
     Rgb(58, 44, 80),
     Sneaker,
     Rgb(30, 20, 14),
     Rgb(255, 255, 255),
     SkinFeature::Cap,
     PurpleBat},
    {"Red",
     {1, 0, 0, 1},
     LightSkin,
     Rgb(230, 30, 36),
     Rgb(50, 50, 58),
     Sneaker,
     Rgb(150, 60, 20),
     Rgb(255, 255, 255),
     SkinFeature::Cap,
     RedBat},
    {"Black",
     {0, 0, 0, 1},
     TannedSkin,
     Rgb(34, 34, 38),
     Rgb(70, 70, 78),
     Rgb(30, 30, 30),
     Rgb(24, 18, 12),
     Rgb(235, 235, 235),
     SkinFeature::Cap,
     WhiteBat},
    {"Ninja",
     {0, 0, 0, 1},
     LightSkin,
     Rgb(28, 28, 34),
     Rgb(28, 28, 34),
     Rgb(20, 20, 24),
     Rgb(28, 28, 34),
     Rgb(210, 24, 30),
     SkinFeature::NinjaMask,
     Fire},
    {"BasketballPlayer",
     {1, 0.8431f, 0, 1},
     DarkSkin,
     Rgb(255, 200, 0),
     Rgb(255, 200, 0),
     Rgb(240, 240, 240),
     Rgb(20, 14, 10),
     Rgb(120, 30, 150),
     SkinFeature::BasketballJersey,
     Usa},
    {"Joker",
     {0.2235f, 0.3411f, 0.8313f, 1},
     Rgb(245, 245, 240),
     Rgb(110, 40, 150),
     Rgb(110, 40, 150),
     Rgb(60, 30, 20),
     Rgb(40, 190, 60),
     Rgb(220, 20, 40),
     SkinFeature::JokerGrin,
     Rainbow},
    {"RedStripes",
     {1, 0, 0, 1},
     LightSkin,
     Rgb(226, 22, 30),
     Denim,
     Rgb(120, 70, 40),
     Rgb(70, 40, 20),
     White,
     SkinFeature::Stripes,
     Flaming},
    {"Skeleton",
     {1, 1, 1, 1},
     Rgb(245, 242, 230),
     Rgb(24, 24, 28),
     Rgb(24, 24, 28),
     Rgb(24, 24, 28),
     Rgb(245, 242, 230),
     Rgb(245, 242, 230),
     SkinFeature::Bones,
     WhiteBat},
    {"Naruto",
     {0, 0.6705f, 0.9803f, 1},
     LightSkin,
     Rgb(255, 130, 20),
     Rgb(255, 130, 20),
     Rgb(30, 60, 150),
     Rgb(255, 214, 40),
     Rgb(30, 60, 150),
     SkinFeature::NinjaHeadband,
     Fire},
    {"Astronaut",
     {1, 1, 1, 1},
     LightSkin,
     Rgb(240, 240, 244),
     Rgb(240, 240, 244),
     Rgb(150, 150, 160),
     Rgb(80, 50, 30),
     Rgb(255, 120, 20),
     SkinFeature::SpaceHelmet,
     WhiteBat},
    {"Bunny",
     {0.996f, 0.8549f, 0.9529f, 1},
     Rgb(255, 206, 232),
     Rgb(255, 196, 226),
     Rgb(255, 196, 226),
     Rgb(255, 160, 200),
     Rgb(255, 196, 226),
     Rgb(255, 255, 255),
     SkinFeature::BunnyEars,
     Sweet},
    {"Matrix",
     {0.1372f, 0.145f, 0.1372f, 1},
     LightSkin,
     Rgb(20, 22, 20),
     Rgb(20, 22, 20),
     Rgb(12, 12, 12),
     Rgb(16, 16, 16),
     Rgb(40, 220, 90),
     SkinFeature::LongCoat,
     Brown},
    {"Rick",
     {0.6352f, 1, 1, 1},
     LightSkin,
     White,
     Rgb(120, 84, 50),
     Rgb(60, 40, 24),
     Rgb(170, 225, 240),
     Rgb(150, 220, 235),
     SkinFeature::LabCoat,
     RickBat},
    {"AfroGirl",
     {0.4705f, 0.1058f, 0.5921f, 1},
     BrownSkin,
     Rgb(130, 30, 160),
     Rgb(60, 40, 90),
     Rgb(250, 200, 40),
     Rgb(34, 22, 14),
     Rgb(255, 200, 40),
     SkinFeature::Afro,
     Rainbow},
    {"Mathilda",
     {0.9882f, 0.2666f, 0.7686f, 1},
     LightSkin,
     Rgb(252, 68, 196),
     Rgb(252, 68, 196),
     Rgb(30, 30, 34),
     Rgb(20, 16, 14),
     Rgb(255, 255, 255),
     SkinFeature::BobAndDress,
     Sweet},
}};

// The order must match the bat ids above: Flaming is 6 and so stands at index 5. A name too many
// would not compile, but a name too few would, and would leave a null pointer at the end of the
// list.
constexpr std::array<const char*, BatCount> BatNames{"Brown", "Purple",  "Blue",   "Red",
                                                     "White", "Flaming", "Golden", "Fire",
                                                     "Rick",  "Rainbow", "Usa",    "Sweet"};

}  // namespace

// Both ends are checked because ids start at 1: 0 and SkinCount + 1 are refused alike. The error
// is logged on each call with a bad id, so asking for the name and then the colour of skin 0 logs
// it twice.
int CheckedSkinId(int skinId) {
    if (skinId >= 1 && skinId <= SkinCount) {
        return skinId;
    }
    Platform::Log::Error("Art: there is no skin " + std::to_string(skinId) +
                         "; showing the first skin instead");
    return 1;
}

// Follows the same rule as CheckedSkinId, with BatCount as the upper end, so the result less one
// is a valid index into BatNames.
int CheckedBatId(int batId) {
    if (batId >= 1 && batId <= BatCount) {
        return batId;
    }
    Platform::Log::Error("Art: there is no bat " + std::to_string(batId) +
                         "; showing the first bat instead");
    return 1;
}

// Skin 7 reads index 6, the Ninja row. The check has to come before the subtraction and cast,
// since an id of 0 would otherwise turn into a huge unsigned index. The reference points into the
// constant table, so it stays valid while the game runs.
const SkinLook& LookOfSkin(int skinId) {
    return Looks[static_cast<std::size_t>(CheckedSkinId(skinId) - 1)];
}

// The text is a string literal in the table, so the caller must not free it; a bad id gives
// "Blue", the name of the first row.
const char* SkinName(int skinId) {
    return LookOfSkin(skinId).name;
}

// Bat 12 reads index 11, "Sweet"; a bad id gives "Brown" after the error is logged.
const char* BatName(int batId) {
    return BatNames[static_cast<std::size_t>(CheckedBatId(batId) - 1)];
}

// Returns the trail colour, not the shirt's. It does not identify a skin, as some rows share one:
// Black and Ninja are both {0, 0, 0, 1}.
ColorRgba SkinColor(int skinId) {
    return LookOfSkin(skinId).color;
}

}  // namespace Crashyard::Art
