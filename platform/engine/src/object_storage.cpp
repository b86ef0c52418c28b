#include "platform/engine/object_storage.h"

#include <array>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SPIDER_STORAGE_QUARANTINE 1
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace engine::storage {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLine = 64;
// Large enough that a scene of thousands of objects takes few chunks, small enough that an
// empty scene holds little.
constexpr std::size_t kChunkBytes = 64 * 1024;
#if SPIDER_STORAGE_QUARANTINE
// Freed bytes that wait, poisoned, before their blocks are handed out again.
constexpr std::size_t kQuarantineBytes = 16 * 1024 * 1024;
#endif

// A free block: the next one of its list. Under AddressSanitizer also its list, while it waits.
struct FreeBlock {
    FreeBlock* next;
    std::size_t list;
};

struct Storage {
    // Lists 1..64 hold blocks of 16..1024 bytes; 65..80 line-aligned blocks of 64..1024.
    std::array<FreeBlock*, kLargestBlock / kGrain + kLargestBlock / kLine + 1> free{};
    char* next = nullptr;
    char* end = nullptr;
    void* lastChunk = nullptr; ///< each chunk's first bytes keep the one before: all stay reachable
    std::size_t live = 0;
    std::size_t liveBytes = 0;
    std::size_t chunkBytes = 0;
#if SPIDER_STORAGE_QUARANTINE
    FreeBlock* waitingFirst = nullptr;
    FreeBlock* waitingLast = nullptr;
    std::size_t waitingBytes = 0;
#endif
};

// Never destroyed: blocks may be freed by objects that outlive every other static.
Storage& state() {
    static Storage& s = *new Storage;
    return s;
}

std::size_t roundUp(std::size_t size, std::size_t to) { return (size + to - 1) / to * to; }

std::size_t blockSize(std::size_t size, bool lineAligned) {
    return roundUp(size == 0 ? 1 : size, lineAligned ? kLine : kGrain);
}

std::size_t listOf(std::size_t bytes, bool lineAligned) {
    return lineAligned ? kLargestBlock / kGrain + bytes / kLine : bytes / kGrain;
}

#if SPIDER_STORAGE_QUARANTINE
std::size_t bytesOf(std::size_t list) {
    return list > kLargestBlock / kGrain ? (list - kLargestBlock / kGrain) * kLine : list * kGrain;
}
#endif

void newChunk(Storage& s) {
    char* chunk = static_cast<char*>(::operator new (kChunkBytes, std::align_val_t{kLine}));
    *reinterpret_cast<void**>(chunk) = s.lastChunk;
    s.lastChunk = chunk;
    s.chunkBytes += kChunkBytes;
    s.next = chunk + kLine; // the first line keeps the link
    s.end = chunk + kChunkBytes;
    ASAN_POISON_MEMORY_REGION(s.next, static_cast<std::size_t>(s.end - s.next));
}

void pushFree(Storage& s, FreeBlock* block, std::size_t list) {
    block->next = s.free[list];
    s.free[list] = block;
}

} // namespace

void* allocate(std::size_t size, bool lineAligned) {
    if (size > kLargestBlock) return ::operator new (size, std::align_val_t{lineAligned ? kLine : kGrain});
    Storage& s = state();
    const std::size_t bytes = blockSize(size, lineAligned);
    const std::size_t list = listOf(bytes, lineAligned);
    ++s.live;
    s.liveBytes += bytes;
    if (FreeBlock* block = s.free[list]) {
        ASAN_UNPOISON_MEMORY_REGION(block, bytes);
        s.free[list] = block->next;
        return block;
    }
    auto at = reinterpret_cast<std::uintptr_t>(s.next);
    if (lineAligned) at = roundUp(at, kLine);
    if (!s.next || at + bytes > reinterpret_cast<std::uintptr_t>(s.end)) {
        newChunk(s);
        at = reinterpret_cast<std::uintptr_t>(s.next);
    }
    char* block = reinterpret_cast<char*>(at);
    s.next = block + bytes;
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    return block;
}

void release(void* block, std::size_t size, bool lineAligned) noexcept {
    if (!block) return;
    if (size > kLargestBlock) {
        ::operator delete (block, std::align_val_t{lineAligned ? kLine : kGrain});
        return;
    }
    Storage& s = state();
    const std::size_t bytes = blockSize(size, lineAligned);
    const std::size_t list = listOf(bytes, lineAligned);
    --s.live;
    s.liveBytes -= bytes;
    auto* freed = static_cast<FreeBlock*>(block);
#if SPIDER_STORAGE_QUARANTINE
    // Waits at the end of the queue, poisoned; the oldest waiting blocks become free.
    freed->next = nullptr;
    freed->list = list;
    ASAN_POISON_MEMORY_REGION(freed, bytes);
    if (s.waitingLast) {
        ASAN_UNPOISON_MEMORY_REGION(s.waitingLast, sizeof(FreeBlock));
        s.waitingLast->next = freed;
        ASAN_POISON_MEMORY_REGION(s.waitingLast, sizeof(FreeBlock));
    } else {
        s.waitingFirst = freed;
    }
    s.waitingLast = freed;
    s.waitingBytes += bytes;
    while (s.waitingBytes > kQuarantineBytes) {
        FreeBlock* oldest = s.waitingFirst;
        ASAN_UNPOISON_MEMORY_REGION(oldest, sizeof(FreeBlock));
        s.waitingFirst = oldest->next;
        if (!s.waitingFirst) s.waitingLast = nullptr;
        const std::size_t oldestList = oldest->list;
        s.waitingBytes -= bytesOf(oldestList);
        pushFree(s, oldest, oldestList);
        ASAN_POISON_MEMORY_REGION(oldest, sizeof(FreeBlock));
    }
#else
    pushFree(s, freed, list);
#endif
}

std::size_t liveBlocks() { return state().live; }
std::size_t liveBytes() { return state().liveBytes; }
std::size_t chunkBytes() { return state().chunkBytes; }

} // namespace engine::storage
