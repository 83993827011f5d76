/*
 * Keeps a colour and a depth texture behind one framebuffer, sends draws into them between
 * BeginDrawing and EndDrawing, and copies both onto the screen in Show. BeginDrawing remembers the
 * framebuffer bound at that moment and EndDrawing binds it again, so the two calls go in pairs.
 * Show reads what the last pair left and must come after one. If the framebuffer turns out
 * incomplete, usable_ goes false and BeginDrawing refuses from then on.
 */
#include "platform/gl/SceneryLayer.h"

#include <utility>

#include "platform/Log.h"
#include "platform/gl/GlState.h"
#include "platform/gl/Shaders.h"

namespace Platform::Gl {

namespace {

GLuint PictureTexture(GlState& gl, GLint format, GLenum channels, GLenum type, int width,
                      int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    gl.BindTexture(texture);
    // The null pointer reserves storage without filling it; the texels are undefined until
    // something is drawn into them.
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, channels, type, nullptr);
    // Read pixel for pixel: nothing is filtered, and a depth picture must not be.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

SceneryLayer::SceneryLayer() : program_(Shaders::SceneryVertex, Shaders::SceneryFragment) {
    usable_ = program_.Valid();
    if (!usable_) {
        return;
    }
    glGenVertexArrays(1, &vertexArray_);
    program_.Use();
    // A program keeps its sampler uniforms, so setting them once is enough: colour on unit 0 and
    // depth on unit 1, as Show binds them.
    glUniform1i(program_.Uniform("uColor"), 0);
    glUniform1i(program_.Uniform("uDepth"), 1);
}

SceneryLayer::~SceneryLayer() {
    Free(nullptr);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Zeroing the size makes the next BeginDrawing build the textures again. GL ignores the name 0, so
// this may run when nothing was made.
void SceneryLayer::Free(GlState* gl) {
    if (gl != nullptr) {
        // Told while the names are still held: GL may give a deleted name to a new texture.
        gl->Forget(color_);
        gl->Forget(depth_);
    }
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteTextures(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    drawn_ = false;
}

bool SceneryLayer::BeginDrawing(GlState& gl, int width, int height) {
    if (!usable_) {
        return false;
    }
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screenFramebuffer_);
    if (width != width_ || height != height_) {
        Free(&gl);
        glGenFramebuffers(1, &framebuffer_);
        color_ = PictureTexture(gl, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
        // As deep as the screen's own depths, so what is drawn over the picture meets the
        // scenery's depths as it would have met them drawn there.
        depth_ = PictureTexture(gl, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                                width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error(
                "Renderer: the GPU cannot draw the scenery into a picture; it is drawn "
                "with the rest every frame");
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer_));
            Free(&gl);
            usable_ = false;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Until EndDrawing, Shows answers false, so a half-drawn picture is never taken for a finished
    // one.
    drawn_ = false;
    return true;
}

void SceneryLayer::EndDrawing(Description description) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer_));
    shown_ = std::move(description);
    drawn_ = true;
}

void SceneryLayer::Show(GlState& gl) const {
    program_.Use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // Unit 0 is made active again before the colour is bound, so later binds land there too.
    glActiveTexture(GL_TEXTURE0);
    gl.BindTexture(color_);
    // Every pixel takes the picture's colour and depth, whatever the screen held.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // GL writes depths only while the depth test is enabled, which is not done here, so it must
    // already be on.
    glDepthFunc(GL_ALWAYS);
    glBindVertexArray(vertexArray_);
    // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), which covers the whole screen.
    gl.DrawArrays(3);
    glBindVertexArray(0);
    glDepthFunc(GL_LEQUAL);
}

}  // namespace Platform::Gl
