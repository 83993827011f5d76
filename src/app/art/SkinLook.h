#pragma once

#include "platform/Math.h"

namespace Crashyard::Art {

// What sets a special skin apart at a glance, beyond its colours.
enum class SkinFeature {
    Cap,               // the six plain colours: a cap and shirt in the skin's colour
    NinjaMask,         // black hood with an eye slit, red sash, a sword on the back
    BasketballJersey,  // sleeveless jersey with a number, shorts, a ball in the free hand
    JokerGrin,         // green hair, white face, wide red smile, purple suit
    Stripes,           // red and white striped shirt and bobble hat
    Bones,             // a skull and white bones over a black suit
    NinjaHeadband,     // spiky blond hair, forehead plate, orange suit
    SpaceHelmet,       // a round helmet with a dark visor, a backpack
    BunnyEars,         // long ears, pink suit with a white belly
    LongCoat,          // black coat down to the knees, dark glasses, slick hair
    LabCoat,           // white lab coat, spiky grey-blue hair
    Afro,              // a big round afro and hoop earrings
    BobAndDress,       // a black bob with a fringe and a dress
};

// The colours and feature of one skin. Trail and name-plate colour is `color`.
struct SkinLook {
    const char* name;
    Platform::ColorRgba color;
    Platform::ColorRgba skin;
    Platform::ColorRgba shirt;
    Platform::ColorRgba trousers;
    Platform::ColorRgba shoes;
    Platform::ColorRgba hair;
    Platform::ColorRgba accent;
    SkinFeature feature;
    int batId;  // the bat the skin's own template holds
};

// The look of a skin id; an id outside 1–18 gives the first skin.
const SkinLook& LookOfSkin(int skinId);
// The id itself when it is a skin, else 1 (with an error line naming what was asked for).
int CheckedSkinId(int skinId);
int CheckedBatId(int batId);

}  // namespace Crashyard::Art
