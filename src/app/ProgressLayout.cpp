/*
 * Builds a progress bar from layered pictures: a dark track, a coloured fill over it, and a shine
 * with the reward at the right end. The fill, shine and reward images are handed to the
 * ProgressBar behaviour, which is returned for the caller to drive.
 */
#include "app/ProgressLayout.h"

#include "app/UiLayout.h"
#include "app/art/ArtKit.h"
#include "app/art/ProgressPictures.h"
#include "platform/ui/UiImage.h"

namespace Crashyard {

using namespace Platform;
using namespace Layout;

namespace {

constexpr Vec2 BarSize{640, 150};
// The track runs from the bar's left end to under the reward picture.
constexpr Vec2 TrackPosition{-70, 0};
// Centred at -70, the track spans x -320 to 180. The reward begins at 175, so it overlaps the
// track's end by 5.
constexpr Vec2 TrackSize{500, 64};
constexpr Vec2 RewardPosition{250, 0};
constexpr Vec2 ShineSize{220, 220};
constexpr Vec2 RewardSize{150, 150};

}  // namespace

UI::ProgressBar& BuildProgressBar(SceneObject& parent, Vec2 anchor, Vec2 position) {
    SceneObject& root = Node(parent, "ProgressBar", anchor, position, BarSize);
    auto& bar = root.AddBehaviour<UI::ProgressBar>();

    UiImage& track = Picture(root, "Track", Art::ProgressBarPicture(), Middle, TrackPosition,
                             TrackSize, Art::Rgb(16, 20, 40, 0.75f));
    track.SetPreserveAspect(false);
    // Has the track's picture, place and size, so a full bar covers the track exactly.
    UiImage& fill = Picture(root, "ProgressImage", Art::ProgressBarPicture(), Middle, TrackPosition,
                            TrackSize, Green);
    fill.SetPreserveAspect(false);
    fill.SetType(UiImageType::Filled);
    fill.SetFillMethod(UiFillMethod::Horizontal);
    fill.SetFillOrigin(UiFillOrigin::Left);
    fill.SetFillAmount(0.0f);
    bar.ProgressImage = fill;

    // Made before the reward so that it lies behind it.
    bar.RewardBackgroundImage = Picture(root, "RewardBackgroundImage", Art::RadialShinePicture(),
                                        Middle, RewardPosition, ShineSize);
    bar.RewardImage = Picture(root, "RewardImage", nullptr, Middle, RewardPosition, RewardSize);
    return bar;
}

}  // namespace Crashyard
