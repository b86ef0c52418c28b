#pragma once
#include "platform/backend/gl/gl_api.h"

#include <string>

namespace engine {

/// A linked pair of GLSL shaders. Sources are written as bodies that compile both as GLSL 3.30
/// core and GLSL ES 3.00; the #version line matching the context is put in front.
class GlProgram {
public:
    /// Compiles and links; throws std::runtime_error with the driver's log when either fails.
    GlProgram(const char* name, const std::string& vertexBody, const std::string& fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    /// The location of a uniform (-1 when the shader does not use it; setting -1 is ignored).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace engine
