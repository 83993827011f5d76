/*
 * Builds the common frame of a popup and fills in its switch rows. Popup makes the shade, card and
 * title and hands back the hidden root, on which the caller places its widgets. SwitchRows then
 * adds three rows to such a root and stores each row's button, image and two sprites in the
 * caller's PlayerSwitches.
 */
#include "app/PopupLayout.h"

#include <utility>

#include "app/MenuPictures.h"

namespace Crashyard::Layout {

using namespace Platform;

SceneObject& Popup(SceneObject& container, const std::string& name, const std::string& title,
                   Vec2 cardSize) {
    SceneObject& popup = Stretched(container, name);
    popup.AddBehaviour<UiImage>().SetColor(PopupShade);
    SceneObject& card = Node(popup, "Card", Middle, {0, 0}, cardSize);
    card.AddBehaviour<UiImage>().SetColor(PopupCardColor);
    if (!title.empty()) {
        // Sits 110 below the card's top edge: a card 1000 high puts it at y -390 from the middle.
        // An empty title makes no label at all.
        Label(popup, "Title", title, 96, Middle, {0, -cardSize.y / 2 + 110}, {cardSize.x - 60, 140},
              Yellow);
    }
    popup.SetActive(false);
    return popup;
}

namespace {

// One switch: its caption at the left, and at the right the picture that shows it on or off.
void SwitchRow(SceneObject& popup, const std::string& name, const std::string& caption, float y,
               UI::SwitchButton& row, SpritePtr onPicture, SpritePtr offPicture) {
    // The button's own text stays empty because the caption is a separate label at its left.
    UiButton& button = Button(popup, name, "", {1, 1, 1, 0.12f}, Middle, {0, y}, {640, 140}, 56);
    Label(button.Object(), "Caption", caption, 60, {0, 0.5f}, {230, 0}, {380, 110});
    row.Button = Ref<UiButton>(button);
    // Starts without a sprite; the on and off pictures are only stored here for later use.
    row.Image =
        Ref<UiImage>(Picture(button.Object(), "Icon", nullptr, {1, 0.5f}, {-90, 0}, {110, 110}));
    row.OnSprite = std::move(onPicture);
    row.OffSprite = std::move(offPicture);
}

}  // namespace

// `topY` is measured from the popup's middle. With -200 the rows stand at -200, -40 and 120; being
// 140 high at a step of 160, they leave gaps of 20.
void SwitchRows(SceneObject& popup, UI::PlayerSwitches& switches, float topY) {
    constexpr float RowStep = 160;
    SwitchRow(popup, "AudioButton", "Sound", topY, switches.Audio, Art::AudioOnPicture(),
              Art::AudioOffPicture());
    SwitchRow(popup, "VibrationButton", "Vibration", topY + RowStep, switches.Vibration,
              Art::VibrationOnPicture(), Art::VibrationOffPicture());
    SwitchRow(popup, "TimingTickButton", "Timing tick", topY + 2 * RowStep, switches.TimingTick,
              Art::TimingTickOnPicture(), Art::TimingTickOffPicture());
}

}  // namespace Crashyard::Layout
