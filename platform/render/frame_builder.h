#pragma once
#include "platform/render/render_frame.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Engine;
class GameObject;

/// Reads what a frame shows out of the engine's scenes into a RenderFrame: the main camera's
/// view, the scene-wide look and every drawable component of the active objects. It only reads;
/// no game state changes. Walks each active object once, carrying world matrices down the tree,
/// and reuses its lists, so a steady scene allocates nothing.
class FrameBuilder {
public:
    /// Fills out for a picture of viewport pixels. O(active objects + their components).
    void build(Engine& engine, glm::ivec2 viewport, RenderFrame& out);

private:
    struct Visit {
        const GameObject* object;
        glm::mat4 parentWorld;
    };
    void visitObject(const GameObject& object, const glm::mat4& world, RenderFrame& out);

    std::vector<Visit> stack_;
};

} // namespace engine
