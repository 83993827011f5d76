/*
 * Builds the shop stand's two parts as turned meshes, each hung as a child on the object it is
 * given, so that the disc can turn without the pedestal.
 */
#include "app/art/ShowcaseStand.h"

#include <cmath>

#include "app/art/ArtKit.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

constexpr ColorRgba Stone = Rgb(58, 66, 118);
constexpr ColorRgba Gold = Rgb(255, 200, 40);
constexpr ColorRgba LightSector = Rgb(240, 240, 250);
constexpr ColorRgba DarkSector = Rgb(200, 60, 80);
constexpr int Sectors = 8;

}  // namespace

void BuildShowcasePedestal(SceneObject& stand) {
    // Bands from the foot up: a wide step, the body, then a gold rim under the turntable.
    const TurnedPaint paint = [](float, float, int band) {
        // Five profile points make four bands, 0 to 3; the last runs from 1.35 to StandHeight.
        return band == 3 ? Gold : (band == 0 ? Shade(Stone, 0.8f) : Stone);
    };
    const Mesh pedestal = Turned(
        {{3.0f, 0.0f}, {3.4f, 0.3f}, {3.4f, 0.55f}, {3.0f, 1.35f}, {3.3f, StandHeight}}, 32, paint);
    AddRenderer(AddChild(stand, "Pedestal"), Freeze(pedestal));
}

void BuildShowcaseTurntable(SceneObject& turntable) {
    const TurnedPaint paint = [](float around, float, int) {
        // At 0.3 of the way round, floor(2.4) = 2, a light sector. Sectors must stay even, or two
        // light ones meet at the seam.
        const int sector = static_cast<int>(std::floor(around * Sectors));
        return sector % 2 == 0 ? LightSector : DarkSector;
    };
    const Mesh disc = Turned({{3.1f, 0.0f}, {3.1f, 0.3f}}, 32, paint);
    AddRenderer(AddChild(turntable, "Disc"), Freeze(disc));
}

}  // namespace Crashyard::Art
