/*
 * Forwards texture binds and triangle draws to GL while counting them. The remembered binding
 * outlasts the frame, so a texture bound past BindTexture would leave it out of step.
 */
#include "platform/gl/GlState.h"

namespace Platform::Gl {

void GlState::BindTexture(GLuint texture) {
    if (texture == bound_) {
        return;
    }
    // Every renderer draws with the first texture unit only.
    glBindTexture(GL_TEXTURE_2D, texture);
    bound_ = texture;
    ++counts_.textureBinds;
}

void GlState::Forget(GLuint texture) {
    if (texture == bound_) {
        bound_ = 0;
    }
}

// firstIndex counts indices, not bytes: 6 becomes an offset of 24.
void GlState::DrawElements(GLsizei indexCount, GLsizei firstIndex) {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                   BufferOffset(static_cast<std::size_t>(firstIndex) * sizeof(std::uint32_t)));
    ++counts_.drawCalls;
    counts_.triangles += indexCount / 3;
}

void GlState::DrawArrays(GLsizei vertexCount) {
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
    ++counts_.drawCalls;
    counts_.triangles += vertexCount / 3;
}

}  // namespace Platform::Gl
