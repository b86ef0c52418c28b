#pragma once
// The OpenGL renderer the window backends share: RenderFrames drawn with OpenGL 3.3 core on the
// desktop and WebGL 2 in a browser. Only backends include it; it needs a current context.
#include "platform/backend/gl/gl_renderer.h"
