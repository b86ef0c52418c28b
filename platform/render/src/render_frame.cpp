/*
 * Empties a frame's draw lists for refilling, and builds coloured, textured rectangles as plain
 * triangles.
 */
#include "platform/render/render_frame.h"

namespace engine {

void RenderFrame::clear() {
    hasCamera = false;
    for (auto& list : primitives) list.clear();
    sceneMeshes.clear();
    particles.clear();
    trailTriangles.clear();
    worldUiTriangles.clear();
    uiTriangles.clear();
}

// There is no index list, so a quad takes six vertices, with a and c repeated.
void appendQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                glm::vec4 color) {
    const UiVertex a{min, uvMin, color}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
    const UiVertex c{max, uvMax, color}, d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    out.insert(out.end(), {a, b, c, a, c, d});
}

} // namespace engine
