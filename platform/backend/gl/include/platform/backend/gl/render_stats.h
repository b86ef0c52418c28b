#pragma once

namespace engine {

/// What the renderer did in its last frame.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;        ///< mesh placements drawn (built-in shapes and scene meshes)
    int meshes = 0;           ///< distinct meshes drawn, one draw call each however many placements
    int interfaceBatches = 0; ///< interface draw calls, however many widgets (at most two)
};

} // namespace engine
