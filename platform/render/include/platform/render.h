#pragma once
// Rendering, as a backend sees it: FrameBuilder reads the scene (meshes, particles, trails,
// track ribbons, badges, the interface) into a RenderFrame of instanced draws and interface
// quads, which a backend's GPU renderer draws. Reads the scene only; changes no game state.
#include "platform/render/frame_builder.h"
#include "platform/render/glyph_source.h"
#include "platform/render/render_frame.h"
#include "platform/render/track_ribbon.h"
