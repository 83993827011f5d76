#pragma once

namespace Platform {

// The UpdateOrder of animators, particle effects and sound sources. They step after every game
// behaviour (order 0 and the like), so a trigger, a Play() or a start colour set in this frame's
// Update shows in this frame, and a clip event reaches the game before LateUpdate; LateUpdate
// then sees this frame's pose.
inline constexpr int PresentationUpdateOrder = 1000;

}  // namespace Platform
