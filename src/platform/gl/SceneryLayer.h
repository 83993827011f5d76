#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/gl/GlProgram.h"

namespace Platform::Gl {

class GlState;

// A picture of the world's scenery (the city, the building and its windows) with the depth of
// every pixel, drawn once and put on the screen in one draw each frame while the scenery, its
// light and the camera stay as they are. The depths come along, so whatever moves in front of
// the scenery or behind a part of it is hidden as if the scenery were drawn with it.
class SceneryLayer {
public:
    // Everything the picture depends on, word for word: the view, the light and each piece of
    // scenery with its place and look.
    using Description = std::vector<std::uint32_t>;

    SceneryLayer();
    ~SceneryLayer();
    SceneryLayer(const SceneryLayer&) = delete;
    SceneryLayer& operator=(const SceneryLayer&) = delete;

    // False once the GPU could not draw into a picture: the scenery is then drawn every frame.
    bool Usable() const { return usable_; }
    bool Shows(const Description& description) const { return drawn_ && description == shown_; }
    // Makes the picture, at the screen's size, what the next draws go into; false when it cannot.
    bool BeginDrawing(GlState& gl, int width, int height);
    // Draws go to the screen again; the picture now shows `description`.
    void EndDrawing(Description description);
    // Puts the picture and its depths onto the screen, over whatever was there.
    void Show(GlState& gl) const;

private:
    void Free(GlState* gl);

    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLint screenFramebuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool usable_ = true;
    bool drawn_ = false;
    Description shown_;
};

}  // namespace Platform::Gl
