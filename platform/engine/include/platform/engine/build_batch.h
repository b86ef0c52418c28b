#pragma once

namespace engine {

class Engine;

/// While one lives, components added to objects get no onCreate or onEnable; they get them, in
/// the order they were added, when the outermost batch ends. Content builds a whole tree and
/// resolves its references inside one, so nothing wakes half-wired. Batches nest.
class BuildBatch {
public:
    explicit BuildBatch(Engine& engine);
    ~BuildBatch();
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

private:
    Engine& engine_;
};

} // namespace engine
