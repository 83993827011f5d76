#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace Platform::Gl {

// A linked GLSL ES 3.00 program. Compile and link errors are logged with the shader's log, and
// leave the program invalid so the renderer can skip what it would have drawn.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return program_ != 0; }
    GLuint Id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace Platform::Gl
