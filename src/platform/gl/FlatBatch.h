#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/InputState.h"
#include "platform/Math.h"
#include "platform/gl/GlProgram.h"

namespace Platform::Gl {

class GlState;

// Coloured, textured triangles gathered on the CPU and drawn in one call per run of one texture
// and one scissor box: particles, 3D text and every UI widget go through it, and through its one
// program (each program compiled costs a software GPU megabytes for as long as the game runs).
//
// Nothing is drawn before Flush, so a whole screen of widgets goes to the GPU at once, after
// every picture it shows was written: a GPU asked to change a texture that a draw it holds
// still reads first finishes that draw, in the middle of the frame.
class FlatBatch {
public:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        ColorRgba color;
    };
    // In the framebuffer's pixels, from its bottom left, as glScissor takes it.
    struct ScissorBox {
        GLint left = 0;
        GLint bottom = 0;
        GLsizei width = 0;
        GLsizei height = 0;
        bool operator==(const ScissorBox&) const = default;
    };

    explicit FlatBatch(GlState& gl);
    ~FlatBatch();
    FlatBatch(const FlatBatch&) = delete;
    FlatBatch& operator=(const FlatBatch&) = delete;

    // The texture, and the scissor box, of the triangles that follow; a change starts a new run.
    void UseTexture(GLuint texture) { texture_ = texture; }
    // Without one, runs leave the scissor test as it stands.
    void UseScissor(ScissorBox box) { scissor_ = box; }
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // a b c d go round the quad.
    void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // Draws what is gathered, run by run, and starts empty; the caller has put the program in
    // use, set its transform, and enabled the scissor test if runs carry boxes.
    void Flush();

    // Colour times texture, no light; its uniforms uTransform and uTexture.
    const GlProgram& Program() const { return program_; }

private:
    struct Run {
        GLuint texture = 0;
        std::optional<ScissorBox> scissor;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    // The run the next triangles go into.
    Run& CurrentRun();

    GlState& gl_;
    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint texture_ = 0;
    std::optional<ScissorBox> scissor_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;  // a quad's corners are shared by its two triangles
    std::vector<Run> runs_;
};

}  // namespace Platform::Gl
