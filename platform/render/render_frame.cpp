/*
 * Readies a frame for refilling; its camera matrices, look and clear colour stay untouched.
 */
#include "platform/render/render_frame.h"

namespace engine {

void RenderFrame::clear() {
    hasCamera = false;
    for (auto& list : primitives) list.clear();
    sceneMeshes.clear();
    particles.clear();
    trailTriangles.clear();
    uiTriangles.clear();
}

} // namespace engine
