/*
 * Gathers triangles in CPU arrays and sends them to the GPU together. Triangle and Quad append
 * vertices and indices and lengthen the current run, which CurrentRun opens whenever the texture
 * or scissor box differs from the last run's. Flush uploads both arrays once, draws one index
 * range per run in the order they were gathered, and empties the batch.
 */
#include "platform/gl/FlatBatch.h"

#include <cstddef>
#include <cstdint>

#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlState.h"
#include "platform/gl/Shaders.h"

namespace Platform::Gl {

FlatBatch::FlatBatch(GlState& gl) : gl_(gl), program_(Shaders::FlatVertex, Shaders::FlatFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    // The vertex array remembers this index buffer and, through each attribute pointer, the vertex
    // buffer bound at that moment. It does not remember the GL_ARRAY_BUFFER binding itself, which
    // is why Flush binds that one again before uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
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
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Must be called before the new indices are appended, as a new run starts at the present end of
// indices_: after two quads of one texture (12 indices), a triangle of another opens a run with
// firstIndex 12.
FlatBatch::Run& FlatBatch::CurrentRun() {
    if (runs_.empty() || runs_.back().texture != texture_ || runs_.back().scissor != scissor_) {
        runs_.push_back({texture_, scissor_, static_cast<std::uint32_t>(indices_.size()), 0});
    }
    return runs_.back();
}

void FlatBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    CurrentRun().indexCount += 3;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    indices_.insert(indices_.end(), {first, first + 1, first + 2});
}

void FlatBatch::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    CurrentRun().indexCount += 6;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c, d});
    // Two triangles sharing the diagonal a–c: with 4 vertices already gathered, the indices are 4
    // 5 6 and 4 6 7.
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void FlatBatch::Flush() {
    if (vertices_.empty()) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    // The box last set in this flush; it starts empty so that the first box is set whatever an
    // earlier flush left behind.
    std::optional<ScissorBox> applied;
    for (const Run& run : runs_) {
        if (run.scissor && run.scissor != applied) {
            glScissor(run.scissor->left, run.scissor->bottom, run.scissor->width,
                      run.scissor->height);
            applied = run.scissor;
        }
        gl_.BindTexture(run.texture);
        gl_.DrawElements(static_cast<GLsizei>(run.indexCount),
                         static_cast<GLsizei>(run.firstIndex));
    }
    glBindVertexArray(0);
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    // The box ends with the batch, but texture_ stays chosen for the triangles that follow.
    scissor_.reset();
}

}  // namespace Platform::Gl
