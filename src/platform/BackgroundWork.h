#pragma once

#include <future>

namespace Platform {

// How work beside the frames is started: on a thread of its own, except in the page, which has
// no threads of its own and does it when its result is first asked for.
#ifdef __EMSCRIPTEN__
inline constexpr std::launch BesideTheFrames = std::launch::deferred;
#else
inline constexpr std::launch BesideTheFrames = std::launch::async;
#endif

}  // namespace Platform
