#include "app/PopupLayout.h"

namespace Crashyard::Layout {

using namespace Platform;

SceneObject& Popup(SceneObject& container, const std::string& name, const std::string& title,
                   Vec2 cardSize) {
    SceneObject& popup = Stretched(container, name);
    popup.AddBehaviour<UiImage>().SetColor(PopupShade);
    SceneObject& card = Node(popup, "Card", Middle, {0, 0}, cardSize);
    card.AddBehaviour<UiImage>().SetColor(PopupCardColor);
    if (!title.empty()) {
        Label(popup, "Title", title, 96, Middle, {0, -cardSize.y / 2 + 110}, {cardSize.x - 60, 140},
              Yellow);
    }
    popup.SetActive(false);
    return popup;
}

UiButton& SwitchButton(SceneObject& popup, const std::string& name, const std::string& caption,
                       float y, Ref<UiImage>& image) {
    UiButton& button = Button(popup, name, "", {1, 1, 1, 0.12f}, Middle, {0, y}, {640, 140}, 56);
    Label(button.Object(), "Caption", caption, 60, {0, 0.5f}, {230, 0}, {380, 110});
    image =
        Ref<UiImage>(Picture(button.Object(), "Icon", nullptr, {1, 0.5f}, {-90, 0}, {110, 110}));
    return button;
}

}  // namespace Crashyard::Layout
