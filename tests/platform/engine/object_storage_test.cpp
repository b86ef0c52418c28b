#include "platform/engine/object_storage.h"

#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;

namespace {

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(ObjectStorageTest, BlocksAreAlignedAndCountedAndLargeOnesComeFromTheHeap) {
    const std::size_t live = storage::liveBlocks();
    const std::size_t liveBytes = storage::liveBytes();
    struct Case {
        std::size_t size;
        bool lineAligned;
    };
    const Case cases[] = {{0, false}, {1, false}, {24, false}, {100, true}, {1024, false}, {1000, true}, {4096, false}};
    std::vector<void*> blocks;
    for (const Case& c : cases) {
        void* block = storage::allocate(c.size, c.lineAligned);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(address(block) % (c.lineAligned ? 64 : 16), 0u) << c.size;
        blocks.push_back(block);
    }
    // Blocks beyond the largest kept size are the heap's, and not counted.
    EXPECT_EQ(storage::liveBlocks(), live + std::size(cases) - 1);
    // Rounded up to 16, or to 64 for a line: 16 + 16 + 32 + 128 + 1024 + 1024.
    EXPECT_EQ(storage::liveBytes(), liveBytes + 2240);
    for (std::size_t i = 0; i < blocks.size(); ++i) storage::release(blocks[i], cases[i].size, cases[i].lineAligned);
    EXPECT_EQ(storage::liveBlocks(), live);
    EXPECT_EQ(storage::liveBytes(), liveBytes);
}

TEST(ObjectStorageTest, BlocksAreCutOneAfterAnotherInTheOrderAsked) {
    // A size no other block asks for, so none waits free and each is cut from the chunk. They are
    // kept, so a repeated run meets fresh storage too.
    constexpr std::size_t kOdd = 1008;
    const std::uintptr_t first = address(storage::allocate(kOdd));
    const std::uintptr_t second = address(storage::allocate(kOdd));
    const std::uintptr_t third = address(storage::allocate(kOdd));
    // A chunk holds dozens of them: at most one of the two steps crosses into a new one.
    EXPECT_TRUE(second == first + kOdd || third == second + kOdd);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(ObjectStorageTest, AFreedBlockIsPoisonedAndNotHandedOutAgainAtOnce) {
    void* block = storage::allocate(48);
    EXPECT_FALSE(__asan_address_is_poisoned(block));
    storage::release(block, 48);
    EXPECT_TRUE(__asan_address_is_poisoned(block)) << "reading a destroyed object is reported";
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(block) + 47));
    void* next = storage::allocate(48);
    EXPECT_NE(next, block) << "it waits in the quarantine first";
    storage::release(next, 48);
}
#else
TEST(ObjectStorageTest, AFreedBlockIsHandedOutAgainToTheNextRequestOfItsSize) {
    void* block = storage::allocate(48);
    storage::release(block, 48);
    void* other = storage::allocate(200);
    void* again = storage::allocate(40); // rounds to the same size
    EXPECT_EQ(again, block);
    EXPECT_NE(other, block);
    storage::release(again, 40);
    storage::release(other, 200);
}
#endif

class ObjectStorageEngineTest : public EngineTest {};

struct Probe : Component {
    int value = 7;
};

TEST_F(ObjectStorageEngineTest, ObjectsComponentsAndTheirListsLiveInTheStorageAndLeaveItWhenFreed) {
    const std::size_t live = storage::liveBlocks();
    GameObject* object = engine().createObject("Holder");
    object->addComponent<Probe>();
    object->addComponent<Probe>();
    const Ref<GameObject> ref(object);
    // The object, its two components and its list of them.
    EXPECT_GE(storage::liveBlocks(), live + 4);
    EXPECT_EQ(address(object) % 64, 0u) << "an object starts a cache line";
    engine().destroyImmediate(object);
    EXPECT_EQ(storage::liveBlocks(), live);
    EXPECT_EQ(ref.get(), nullptr) << "the handle reads empty, whatever reuses the block";
}

} // namespace
