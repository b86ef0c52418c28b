#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A small value naming a slot and its generation; generation 0 is the empty handle.
struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool empty() const { return generation == 0; }
    friend bool operator==(HandleId, HandleId) = default;
};

/// The ids of the slots of an array its owner keeps: a freed slot is handed out again (the last
/// freed first), otherwise a new one at the end, so the owner's array only ever grows by one.
/// Each slot counts generations: a slot is in use exactly while its generation is odd, so an id
/// kept after its slot was freed (or reused) is stale, and generation 0, the empty id, never
/// names a slot in use.
class IdPool {
public:
    /// A slot to fill. Its index equals size() before the call when no freed slot was left: the
    /// owner then appends one. Amortised O(1); freeing never allocates afterwards.
    HandleId take() {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(generations_.size());
            generations_.push_back(0);
            // Room for every slot to be freed, so freeing in play never grows the list.
            if (free_.capacity() < generations_.capacity()) free_.reserve(generations_.capacity());
        }
        return {index, ++generations_[index]};
    }
    /// Room for `slots` slots, taken and freed, before either list grows.
    void reserve(std::size_t slots) {
        generations_.reserve(slots);
        free_.reserve(slots);
    }
    /// Frees the slot at index for reuse; false (and nothing changes) when it is not in use. O(1).
    bool release(std::uint32_t index) {
        if (!inUse(index)) return false;
        ++generations_[index];
        free_.push_back(index);
        return true;
    }
    /// True while id names a slot in use: not empty, not stale. O(1).
    bool holds(HandleId id) const {
        return id.index < generations_.size() && generations_[id.index] == id.generation && (id.generation & 1u);
    }
    bool inUse(std::uint32_t index) const { return index < generations_.size() && (generations_[index] & 1u); }
    /// Slots handed out so far, freed ones included: the length the owner's array has.
    std::uint32_t size() const { return static_cast<std::uint32_t>(generations_.size()); }

private:
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> free_;
};

} // namespace engine
