#pragma once
#include <cstddef>
#include <limits>
#include <new>

namespace engine {

/// Where game objects, components and their small lists live. Blocks are cut one after another
/// from large chunks in the order they are asked for, so an object and the components and lists
/// made with it sit side by side in memory: what reaches one of them finds the rest close by. A
/// freed block goes to a list of free blocks of its size and is handed out again to the next
/// request of that size. Chunks are kept for the life of the process and reused by later scenes.
/// One thread, like the engine. Under AddressSanitizer a freed block is poisoned and waits in a
/// bounded quarantine before reuse, so reading a destroyed object is still reported.
namespace storage {

/// Blocks up to this size come from the chunks; larger ones from the ordinary heap.
constexpr std::size_t kLargestBlock = 1024;

/// A block of at least size bytes, aligned to 16 (to 64, a cache line, when lineAligned).
void* allocate(std::size_t size, bool lineAligned = false);
/// Frees a block from allocate with the same size and alignment.
void release(void* block, std::size_t size, bool lineAligned = false) noexcept;

/// Blocks of the chunks handed out and not yet freed, their bytes, and the bytes the chunks hold:
/// for tests and benches (the heap in use counts whole chunks, free room included).
std::size_t liveBlocks();
std::size_t liveBytes();
std::size_t chunkBytes();

/// A standard allocator over the storage, for the lists an object keeps of its own.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(storage::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { storage::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

} // namespace storage
} // namespace engine
