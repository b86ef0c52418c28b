/*
 * Turns a view-projection matrix into six inward-facing planes and tests spheres against each in
 * turn.
 */
#include "platform/render/frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // A clip-space bound such as x >= -w becomes dot(row3 + row0, point) >= 0.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // Unit normals make the plane equation a distance, comparable with a radius.
    for (glm::vec4& p : planes_) {
        float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
}

bool Frustum::intersectsSphere(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    // A sphere outside near a corner can still pass.
    return true;
}

} // namespace engine
