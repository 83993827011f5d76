#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/RenderQueries.h"
#include "platform/SceneObject.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/UIController.h"

namespace Crashyard::Testing {

// The portrait phone screen that the pictures of the lobby, shop and progress screens are taken at.
constexpr int PhoneScreenWidth = 540;
constexpr int PhoneScreenHeight = 960;

// A window of its own for a picture of the engine's scene: drawn offscreen, so no display is
// needed, without sound, and of a fixed size. Empty when the window cannot be made.
inline std::unique_ptr<Platform::Sdl::SdlBackend> OpenOffscreenWindow(Platform::Engine& engine,
                                                                      int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto backend =
        Platform::Sdl::SdlBackend::Create(Platform::Sdl::WindowOptions::ForPictures(width, height));
    if (backend != nullptr) {
        // One drawn frame first, so the UI learns the screen size before the scene runs.
        backend->Render(engine);
    }
    return backend;
}

// Distinct colours on a sparse grid of the picture, one pixel in `everyNthPixel`: a blank screen
// or a lone backdrop has few.
inline std::size_t ColoursIn(const std::vector<std::uint8_t>& pixels,
                             std::size_t everyNthPixel = 29) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 4 * everyNthPixel) {
        colours.insert((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
    }
    return colours.size();
}

// Whether the widget at `path` below the game's UI canvas is up on the screen.
inline bool IsShown(const Platform::Engine& engine, const std::string& path) {
    const auto* game = engine.FindObjectOfType<GameController>();
    const UI::UIController* ui = game != nullptr ? game->GetUIController() : nullptr;
    const Platform::SceneObject* widget = ui != nullptr ? ui->Object().Find(path) : nullptr;
    return widget != nullptr && widget->ActiveInHierarchy();
}

// The labels below `root` (a widget path under a shown UI canvas) that are up on the screen
// with a text, each looked for in the picture: its box lies on the screen and its text's colour
// is drawn inside it. A label left blank, covered, drawn elsewhere or pushed off the screen is
// named; an empty list means every label shows. With no such root, the root's path is named.
// Labels inside a widget of the `resting` path (below the root) are out of sight on purpose.
inline std::vector<std::string> LabelsNotDrawn(Platform::Engine& engine, const std::string& root,
                                               const std::vector<std::uint8_t>& pixels, int width,
                                               int height, const std::string& resting = {}) {
    const Platform::SceneObject* top = nullptr;
    for (Platform::UiCanvas* canvas : Platform::RenderQueries::Active<Platform::UiCanvas>(engine)) {
        top = top != nullptr ? top : canvas->Object().Find(root);
    }
    if (top == nullptr || !top->ActiveInHierarchy()) {
        return {root + " is not shown"};
    }
    const Platform::SceneObject* outOfSight = resting.empty() ? nullptr : top->Find(resting);
    std::vector<std::string> missing;
    for (const Platform::UiText* label : top->GetBehavioursInChildren<Platform::UiText>()) {
        if (outOfSight != nullptr &&
            (&label->Object() == outOfSight || label->Object().IsChildOf(*outOfSight))) {
            continue;
        }
        const Platform::ColorRgba color = label->DrawColor();
        const Platform::UiRect* rect = label->Rect();
        if (label->Text().empty() || color.a < 0.5f || rect == nullptr) {
            continue;  // nothing to see, faded out, or laid out by its parent
        }
        const Platform::UiBox box = rect->ScreenBox();
        const bool onScreen = box.Left() >= -1.0f && box.Top() >= -1.0f &&
                              box.Right() <= static_cast<float>(width) + 1.0f &&
                              box.Bottom() <= static_cast<float>(height) + 1.0f;
        const auto channel = [](float value) {
            return static_cast<int>(std::lround(value * 255.0f));
        };
        int drawn = 0;
        for (int y = std::max(0, static_cast<int>(box.Top()));
             y < std::min(height, static_cast<int>(box.Bottom())); ++y) {
            for (int x = std::max(0, static_cast<int>(box.Left()));
                 x < std::min(width, static_cast<int>(box.Right())); ++x) {
                // The picture's rows run from the top.
                const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
                drawn += std::abs(pixels[at] - channel(color.r)) < 40 &&
                                 std::abs(pixels[at + 1] - channel(color.g)) < 40 &&
                                 std::abs(pixels[at + 2] - channel(color.b)) < 40
                             ? 1
                             : 0;
            }
        }
        if (!onScreen || drawn < 3) {
            missing.push_back(label->Object().Name() + " \"" + label->Text() + "\"" +
                              (onScreen ? " is not drawn" : " lies off the screen"));
        }
    }
    return missing;
}

// Fails the test for each label of the phone-sized picture of `scene` that LabelsNotDrawn names.
inline void ExpectEveryLabelDrawn(Platform::Engine& engine, const std::string& scene,
                                  const std::string& root, const std::vector<std::uint8_t>& pixels,
                                  const std::string& resting = {}) {
    for (const std::string& label :
         LabelsNotDrawn(engine, root, pixels, PhoneScreenWidth, PhoneScreenHeight, resting)) {
        ADD_FAILURE() << scene << ": " << label;
    }
}

// Keeps the picture as <name>.png in the folder CRASHYARD_SCREEN_PICTURES names, for a look by
// eye when asked for; without it nothing is written.
inline void KeepPictureWhenAsked(const std::string& name, int width, int height,
                                 const std::vector<std::uint8_t>& pixels) {
    if (const char* keep = std::getenv("CRASHYARD_SCREEN_PICTURES")) {
        Platform::Sdl::WritePng(std::string(keep) + "/" + name + ".png", width, height, pixels);
    }
}

// A scene's name as a test's name, which may not hold a dash.
inline std::string TestNameOfScene(std::string scene) {
    std::erase(scene, '-');
    return scene;
}

}  // namespace Crashyard::Testing
