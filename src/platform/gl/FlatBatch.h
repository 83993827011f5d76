#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/InputState.h"
#include "platform/Math.h"
#include "platform/gl/GlProgram.h"

namespace Platform::Gl {

class GlState;

// Coloured, textured triangles gathered on the CPU and drawn in one call per texture: particles,
// 3D text and every UI widget go through it, and through its one program (each program compiled
// costs a software GPU megabytes for as long as the game runs).
class FlatBatch {
public:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        ColorRgba color;
    };

    explicit FlatBatch(GlState& gl);
    ~FlatBatch();
    FlatBatch(const FlatBatch&) = delete;
    FlatBatch& operator=(const FlatBatch&) = delete;

    // Starts a run of triangles with this texture; draws the previous run if the texture changes.
    void UseTexture(GLuint texture);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // a b c d go round the quad.
    void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // Draws what is gathered; the caller has put the program in use and set its transform.
    void Flush();

    // Colour times texture, no light; its uniforms uTransform and uTexture.
    const GlProgram& Program() const { return program_; }

private:
    GlState& gl_;
    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint texture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;  // a quad's corners are shared by its two triangles
};

}  // namespace Platform::Gl
