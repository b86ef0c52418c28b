/*
 * Takes and releases slots of an IdPool and checks which index comes back and which ids still
 * count as held. An id pairs a slot index with a generation, so a reused slot can be told from its
 * earlier use.
 */
#include "platform/engine/id_pool.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

TEST(IdPoolTest, HandsOutTheLastFreedSlotFirstAndOtherwiseANewOneAtTheEnd) {
    IdPool pool;
    std::vector<std::uint32_t> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(pool.take().index);
    EXPECT_EQ(taken, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(pool.release(0));
    EXPECT_TRUE(pool.release(2));
    EXPECT_FALSE(pool.release(2)) << "a slot is freed once";
    EXPECT_FALSE(pool.release(7)) << "nor is one never handed out";
    // Slots 0 and 2 were freed in that order, so 2 returns first, then 0, then the new slot 3. Had
    // the repeated release been accepted, 2 could come out twice.
    EXPECT_EQ(pool.take().index, 2u);
    EXPECT_EQ(pool.take().index, 0u);
    EXPECT_EQ(pool.take().index, 3u);
    EXPECT_EQ(pool.size(), 4u);
}

TEST(IdPoolTest, AnIdReadsStaleOnceItsSlotIsFreedEvenAfterTheSlotIsReused) {
    IdPool pool;
    const HandleId first = pool.take();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(pool.holds(first));
    pool.release(first.index);
    EXPECT_FALSE(pool.holds(first));
    EXPECT_FALSE(pool.inUse(first.index));
    const HandleId second = pool.take();
    EXPECT_EQ(second.index, first.index);
    // The index is the same, so only the generation keeps the old id from matching the new holder.
    EXPECT_NE(second.generation, first.generation);
    EXPECT_FALSE(pool.holds(first));
    EXPECT_TRUE(pool.holds(second));
    // Neither the empty id nor generation 0 of a slot in use names anything.
    EXPECT_FALSE(pool.holds(HandleId{}));
    EXPECT_FALSE(pool.holds(HandleId{second.index, 0}));
    EXPECT_FALSE(pool.holds(HandleId{5, second.generation})) << "a slot never handed out";
}

} // namespace
