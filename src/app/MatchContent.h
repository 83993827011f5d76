#pragma once

#include "match/Window.h"
#include "platform/AssetRegistry.h"
#include "platform/Math.h"

namespace Crashyard {

// Where the match's own templates are registered, beside "Characters/<skin>" and "Bats/<bat>".
inline constexpr const char* BallTemplatePath = "Match/Ball";
inline constexpr const char* GunTemplatePath = "Match/Gun";
inline constexpr const char* WindowTemplatePath = "Match/Window";

struct MatchContentSettings {
    // The coin counter of the scene, where a bonus game's coins fly to.
    Platform::Vec3 bonusCoinTarget = Window::DefaultBonusCoinTarget;
};

// Registers the templates of the match: a character for each of the 18 skins, the 12 bats, the
// gun of bonus games, the ball and the window. Each recipe builds the look and then attaches and
// wires the match's behaviours. Registering again leaves what is there.
void RegisterMatchContent(Platform::AssetRegistry& assets,
                          const MatchContentSettings& settings = {});

}  // namespace Crashyard
