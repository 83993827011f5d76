#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

namespace Platform::Gl {

// Where an attribute starts in the bound vertex buffer, given to GL as a pointer, as its API
// takes it (a pointer made from a number, which is what the check warns of).
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// What one frame asked of the GPU: the figures of the frame-time overlay and the benchmarks.
struct FrameCounts {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int textureBinds = 0;
};

// The one way the renderers and the texture cache bind textures and draw, so every frame's
// draws and binds are counted, and a texture already bound is not bound again.
class GlState {
public:
    void BeginFrame() { counts_ = {}; }
    const FrameCounts& Counts() const { return counts_; }

    void BindTexture(GLuint texture);
    // After the texture was deleted: its name may come back for another.
    void Forget(GLuint texture);
    void DrawElements(GLsizei indexCount, GLsizei firstIndex = 0);
    void DrawArrays(GLsizei vertexCount);

private:
    FrameCounts counts_;
    GLuint bound_ = 0;
};

}  // namespace Platform::Gl
