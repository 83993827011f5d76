#pragma once

// The few widget builders every screen of the UI template is made of. Laid out on the portrait
// reference canvas of 1080 x 1920: positions run right and down from the anchor, and every widget
// is centred on its position.

#include <string>

#include "app/art/ArtKit.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Crashyard::Layout {

constexpr Platform::Vec2 Top{0.5f, 0.0f};
constexpr Platform::Vec2 Middle{0.5f, 0.5f};
constexpr Platform::Vec2 Bottom{0.5f, 1.0f};
constexpr Platform::Vec2 TopLeft{0.0f, 0.0f};
constexpr Platform::Vec2 TopRight{1.0f, 0.0f};

constexpr Platform::ColorRgba White{1, 1, 1, 1};
constexpr Platform::ColorRgba Clear{0, 0, 0, 0};
constexpr Platform::ColorRgba Backdrop = Art::Rgb(24, 30, 58, 0.92f);
constexpr Platform::ColorRgba CardColor = Art::Rgb(44, 54, 96);
constexpr Platform::ColorRgba PopupShade{0, 0, 0, 0.6f};
constexpr Platform::ColorRgba Yellow = Art::Rgb(255, 214, 64);
constexpr Platform::ColorRgba Green = Art::Rgb(60, 186, 84);
constexpr Platform::ColorRgba Orange = Art::Rgb(240, 140, 40);
constexpr Platform::ColorRgba Blue = Art::Rgb(60, 120, 220);
constexpr Platform::ColorRgba Ink = Art::Rgb(30, 30, 46);

// A rectangle of `size` centred on `position` from `anchor`.
Platform::SceneObject& Node(Platform::SceneObject& parent, const std::string& name,
                            Platform::Vec2 anchor, Platform::Vec2 position, Platform::Vec2 size);

// A rectangle that fills its parent.
Platform::SceneObject& Stretched(Platform::SceneObject& parent, const std::string& name);

// A full-screen panel, hidden until its router opens it; a backdrop with alpha 0 is left out.
Platform::SceneObject& Screen(Platform::SceneObject& container, const std::string& name,
                              Platform::ColorRgba backdrop);

// Centred text that lets taps through to what lies under it.
Platform::UiText& Label(Platform::SceneObject& parent, const std::string& name, std::string text,
                        float size, Platform::Vec2 anchor, Platform::Vec2 position,
                        Platform::Vec2 box, Platform::ColorRgba color = White);

// The smallest share of its font size that a label showing player data shrinks to.
constexpr float PlayerDataSmallestShare = 0.5f;

// Makes a label fit for player data of any length (a name, a balance, a score, a count): one
// line that shrinks to fit its box, to half its size at most, and then ends in an ellipsis.
Platform::UiText& ShowsPlayerData(Platform::UiText& label);

// A picture keeping its aspect ratio, letting taps through.
Platform::UiImage& Picture(Platform::SceneObject& parent, const std::string& name,
                           Platform::SpritePtr sprite, Platform::Vec2 anchor,
                           Platform::Vec2 position, Platform::Vec2 size,
                           Platform::ColorRgba color = White);

// A coloured plate that takes taps, with its caption in a "Label" child.
Platform::UiButton& Button(Platform::SceneObject& parent, const std::string& name,
                           const std::string& caption, Platform::ColorRgba color,
                           Platform::Vec2 anchor, Platform::Vec2 position, Platform::Vec2 size,
                           float fontSize = 64);

}  // namespace Crashyard::Layout
