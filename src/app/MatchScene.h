#pragma once

#include "platform/Math.h"

namespace Platform {
class Engine;
class Scene;
class SceneManager;
}  // namespace Platform

namespace Crashyard {

class Building;
class Match;

// The match's part of a scene: the building with its window grids, the spots of the batters,
// pitchers, gun and end character, the pitch paths, the end effects, the bonus coin counter,
// and a camera and light that frame it all on a portrait screen. The match's templates are
// registered first.
Match& BuildMatchScene(Platform::Engine& engine, Platform::Scene& scene);

// A building of windows like the match's, standing at `position` (the menu shows one).
Building& BuildWindowedBuilding(Platform::Engine& engine, Platform::Scene& scene,
                                Platform::Vec3 position);

// "match": the match scene with a match between the player and a bot that plays itself, the
// player tapping on its own, one match after another; "match-bonus" the same with bonus games.
// "match-hud": the game itself from the main menu into a new player's first match, with its HUD,
// the player tapping on its own: every verdict in turn (a ball let go by, perfect, too soon, let
// go, good, too late), bombs let go. For screenshots and a look in the window.
inline constexpr const char* MatchSceneName = "match";
inline constexpr const char* BonusGameSceneName = "match-bonus";
inline constexpr const char* MatchHudSceneName = "match-hud";
void RegisterMatchScenes(Platform::SceneManager& scenes);

}  // namespace Crashyard
