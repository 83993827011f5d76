#pragma once

namespace Crashyard {

// Why a swing of the player's met nothing: the ball was not yet in reach, or already past.
enum class MissedSwing { Early, Late };

}  // namespace Crashyard
