#pragma once

namespace Platform {
class Engine;
class Scene;
}  // namespace Platform

namespace Crashyard::Art {

// Everything the match is made of, side by side under a camera and a sun: the 18 characters in
// rows with their bats, the 12 bats, the gun, the ball and the bomb, and a window of each kind
// of glass. A scene to look at the art with `crashyard screenshot --scene ArtGallery`.
void BuildArtGallery(Platform::Engine& engine, Platform::Scene& scene);

inline constexpr const char* ArtGallerySceneName = "ArtGallery";

}  // namespace Crashyard::Art
