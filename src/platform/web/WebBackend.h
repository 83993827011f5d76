#pragma once

#include <memory>

#include "platform/Haptics.h"

#include "platform/gl/FrameStats.h"
#include "platform/gl/GameRenderer.h"
#include "platform/web/BrowserFiles.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebInput.h"

namespace Platform {
class Engine;
}

namespace Platform::Web {

// The game in a browser page: a WebGL2 context on the page's canvas, driven by the browser's
// animation frames on the game's fixed step, with the page's touches, mouse, keys, visibility
// and size, and the player's files kept in the browser. The game itself never sees emscripten.
class WebBackend {
public:
    // None when the browser has no WebGL2; the page then says so instead of staying blank.
    static std::unique_ptr<WebBackend> Create(Engine& engine, bool frameStats);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Hands the game to the browser's animation frames. It never returns: the page runs the game
    // until it is closed, and what the caller holds stays alive for it.
    void Run();

private:
    explicit WebBackend(Engine& engine) : engine_(engine), input_(engine) {}
    static void Frame(void* backend);
    void Frame();
    void FitCanvas();
    static void Vibrate(HapticPattern pattern);

    Engine& engine_;
    WebInput input_;
    int context_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Gl::GameRenderer> renderer_;
    std::unique_ptr<WebAudio> audio_;
    Gl::FrameStats stats_;
    bool frameStats_ = false;
    double last_ = 0.0;
    double lag_ = 0.0;
    double lastStart_ = 0.0;
};

}  // namespace Platform::Web
