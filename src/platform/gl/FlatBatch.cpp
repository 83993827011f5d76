#include "platform/gl/FlatBatch.h"

#include <cstddef>

#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlState.h"
#include "platform/gl/Shaders.h"

namespace Platform::Gl {

FlatBatch::FlatBatch(GlState& gl) : gl_(gl), program_(Shaders::FlatVertex, Shaders::FlatFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(PositionAttribute);
    glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(UvAttribute);
    glVertexAttribPointer(UvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(ColorAttribute);
    glVertexAttribPointer(ColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

FlatBatch::~FlatBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void FlatBatch::UseTexture(GLuint texture) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
}

void FlatBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

void FlatBatch::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void FlatBatch::Flush() {
    if (vertices_.empty()) {
        return;
    }
    gl_.BindTexture(texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    gl_.DrawArrays(static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace Platform::Gl
