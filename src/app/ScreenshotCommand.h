#pragma once

#include "app/CommandLine.h"

namespace Crashyard {

// `crashyard screenshot`: runs a scene headless on the fixed step for a number of frames, then
// draws it once and writes the picture. Without a display it renders offscreen.
int RunScreenshot(const LaunchOptions& options);

}  // namespace Crashyard
