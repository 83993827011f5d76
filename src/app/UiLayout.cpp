/*
 * Builds the basic widgets of the user interface as scene objects carrying UI behaviours. Node and
 * Stretched make bare rectangles, and the other builders add an image, text or a button to one of
 * them. Each returns a reference to what it made, so the caller can go on adjusting it.
 */
#include "app/UiLayout.h"

#include "platform/Engine.h"
#include "platform/ui/UiRect.h"

namespace Crashyard::Layout {

using namespace Platform;

SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                  Vec2 size) {
    SceneObject& object = parent.GetEngine().CreateObject(name, &parent);
    // The second point is fixed at Middle, which is why a position means the widget's centre
    // whatever its anchor.
    object.AddBehaviour<UiRect>().Place(anchor, Middle, position, size);
    return object;
}

SceneObject& Stretched(SceneObject& parent, const std::string& name) {
    SceneObject& object = parent.GetEngine().CreateObject(name, &parent);
    object.AddBehaviour<UiRect>().Stretch();
    return object;
}

SceneObject& Screen(SceneObject& container, const std::string& name, ColorRgba backdrop) {
    SceneObject& object = Stretched(container, name);
    object.SetActive(false);
    if (backdrop.a > 0.0f) {
        object.AddBehaviour<UiImage>().SetColor(backdrop);
    }
    return object;
}

UiText& Label(SceneObject& parent, const std::string& name, std::string text, float size,
              Vec2 anchor, Vec2 position, Vec2 box, ColorRgba color) {
    SceneObject& object = Node(parent, name, anchor, position, box);
    auto& label = object.AddBehaviour<UiText>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(UiHorizontalAlign::Center, UiVerticalAlign::Middle);
    label.SetRaycastTarget(false);
    return label;
}

// The limit is worked out from the font size at the time of the call, so set the size first: 48
// gives a smallest size of 24.
UiText& ShowsPlayerData(UiText& label) {
    label.SetShrinkToFit(label.FontSize() * PlayerDataSmallestShare);
    return label;
}

UiImage& Picture(SceneObject& parent, const std::string& name, SpritePtr sprite, Vec2 anchor,
                 Vec2 position, Vec2 size, ColorRgba color) {
    SceneObject& object = Node(parent, name, anchor, position, size);
    auto& image = object.AddBehaviour<UiImage>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

UiButton& Button(SceneObject& parent, const std::string& name, const std::string& caption,
                 ColorRgba color, Vec2 anchor, Vec2 position, Vec2 size, float fontSize) {
    SceneObject& object = Node(parent, name, anchor, position, size);
    object.AddBehaviour<UiImage>().SetColor(color);
    auto& button = object.AddBehaviour<UiButton>();
    // The caption ignores taps, so they reach the plate beneath it. Its box is inset by 10 on the
    // left and right and 5 above and below: a plate of 600 x 150 leaves 580 x 140.
    Label(object, "Label", caption, fontSize, Middle, {0, 0}, {size.x - 20, size.y - 10});
    return button;
}

}  // namespace Crashyard::Layout
