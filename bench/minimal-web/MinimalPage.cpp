// The least a WebGL2 page built like the game's does to show frames: a context on the canvas
// and the screen cleared on every animation frame. The game's page is timed against it.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

void Frame() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EM_ASM({ Module.crashyardPage.frameDrawn(0); });
}

}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
        return 1;
    }
    emscripten_webgl_make_context_current(context);
    emscripten_set_main_loop(&Frame, 0, EM_TRUE);
    return 0;
}
