#pragma once
// The OpenGL functions the renderer calls: desktop OpenGL 3.3 core through epoxy, or WebGL 2
// (OpenGL ES 3.0) in a browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

/// True for a desktop OpenGL context, false for OpenGL ES (and WebGL 2): shaders carry the
/// matching #version line.
inline bool glIsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

} // namespace engine
