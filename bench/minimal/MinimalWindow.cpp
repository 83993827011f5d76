// The least a game on SDL2 and OpenGL ES 3 can do: open a window like the game's, clear it and
// show it, frame after frame. The start-up and memory benchmarks hold the game against it.
//
//   crashyard_minimal_window [SECONDS] [--one-shader]
//
// Prints "First frame shown" on standard error once the first frame is shown, then keeps showing
// frames for SECONDS (default 0: only the first). With --one-shader each frame also draws one
// triangle over the screen in one colour through a shader of one line, and waits for it to be
// drawn: the least a program that draws anything costs a software GPU, which compiles a shader
// with a whole compiler at its first draw.

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

GLuint CompiledShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// One colour over the whole screen, from one triangle made from the vertex number.
void UseOneShader() {
    const GLuint vertex = CompiledShader(GL_VERTEX_SHADER, R"(#version 300 es
void main() {
    gl_Position = vec4(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0,
                       0.0, 1.0);
}
)");
    const GLuint fragment = CompiledShader(GL_FRAGMENT_SHADER, R"(#version 300 es
precision mediump float;
out vec4 color;
void main() { color = vec4(0.52, 0.76, 0.96, 1.0); }
)");
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    glUseProgram(program);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    const bool oneShader = argc > 2 && std::strcmp(argv[2], "--one-shader") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("Minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "no OpenGL ES 3: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    if (oneShader) {
        UseOneShader();
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool first = true;
    bool open = true;
    while (open) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            open = open && event.type != SDL_QUIT;
        }
        glClearColor(0.52f, 0.76f, 0.96f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (oneShader) {
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        SDL_GL_SwapWindow(window);
        if (oneShader) {
            // Drawn frames would otherwise queue in the driver without end where vsync is absent.
            glFinish();
        }
        if (first) {
            std::fprintf(stderr, "First frame shown\n");
            first = false;
        }
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        open = open && elapsed < seconds;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
