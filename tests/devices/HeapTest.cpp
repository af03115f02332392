/*
 * Tests the heap's accounting by comparing MemAvail before and after allocations, refusals,
 * releases and changes of size. The rule behind the checks is that a successful allocation lowers
 * the figure by at least its size, a release restores it exactly, and a failed or meaningless
 * request leaves it alone. Most tests work on the machine's heap directly; the last goes through
 * the free functions and expects the same heap behind them.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/Machine.h"
#include "platform/heap/Heap.h"
#include "tests/support/TestHost.h"

namespace kirra {

namespace {

class HeapTest : public ::testing::Test {
protected:
    testing_support::TestHost host;
    pc::Machine machine{host};
    // Bound to the machine's own heap, so it must stay declared after the machine.
    pc::Heap& heap = machine.heap();
};

TEST_F(HeapTest, AllocationCostsAtLeastItsSizeAndReleaseGivesItAllBack)
{
    EXPECT_EQ(heap.Size(), pc::Heap::defaultSize);
    const std::size_t start = heap.MemAvail();
    EXPECT_EQ(start, pc::Heap::defaultSize);

    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8},
                                    std::size_t{100}, std::size_t{4096}}) {
        SCOPED_TRACE(bytes);
        void* block = heap.Allocate(bytes);
        ASSERT_NE(block, nullptr);
        // Writes the full requested size, so a block shorter than promised can be noticed by a
        // memory checker.
        std::memset(block, 0xAB, bytes);
        EXPECT_GE(start - heap.MemAvail(), bytes);
        EXPECT_GT(start - heap.MemAvail(), std::size_t{0}) << "even an empty block is counted";
        heap.Release(block);
        EXPECT_EQ(heap.MemAvail(), start);
    }
}

TEST_F(HeapTest, RefusesWhatDoesNotFitAndKeepsItsAccounts)
{
    heap.SetSize(256);
    void* first = heap.Allocate(100);
    ASSERT_NE(first, nullptr);
    const std::size_t afterFirst = heap.MemAvail();

    EXPECT_EQ(heap.Allocate(afterFirst + 1), nullptr);
    EXPECT_EQ(heap.Allocate(std::numeric_limits<std::size_t>::max()), nullptr);
    // Sizes near the maximum catch a wrapping sum: if 8 bytes of bookkeeping were added to max -
    // 4, the result would be 3 and would seem to fit.
    EXPECT_EQ(heap.Allocate(std::numeric_limits<std::size_t>::max() - 4), nullptr);
    EXPECT_EQ(heap.MemAvail(), afterFirst) << "a refused request costs nothing";

    // Blocks are taken until the heap is full; the last refusal leaves the
    // heap where the last success left it.
    std::vector<void*> taken;
    // The limit of 256 ends the loop even if the heap never refuses.
    while (taken.size() < 256) {
        void* block = heap.Allocate(16);
        if (block == nullptr) break;
        taken.push_back(block);
    }
    EXPECT_FALSE(taken.empty());
    EXPECT_LT(heap.MemAvail(), 16u);
    for (void* block : taken) heap.Release(block);
    heap.Release(first);
    EXPECT_EQ(heap.MemAvail(), 256u);
}

TEST_F(HeapTest, BadReleasesChangeNothing)
{
    void* block = heap.Allocate(32);
    ASSERT_NE(block, nullptr);
    const std::size_t held = heap.MemAvail();
    int notFromTheHeap = 0;

    heap.Release(nullptr);
    heap.Release(&notFromTheHeap);
    // An address inside a live block is not the one Allocate returned, so it must not free the
    // block.
    heap.Release(static_cast<char*>(block) + 8);
    EXPECT_EQ(heap.MemAvail(), held);

    heap.Release(block);
    const std::size_t empty = heap.MemAvail();
    heap.Release(block);
    EXPECT_EQ(heap.MemAvail(), empty) << "a second release must not be counted twice";
    EXPECT_EQ(empty, pc::Heap::defaultSize);
}

TEST_F(HeapTest, ShrinkingBelowWhatIsInUseLeavesNothingFree)
{
    void* block = heap.Allocate(1000);
    ASSERT_NE(block, nullptr);
    heap.SetSize(100);
    // With 1000 bytes or more in use and a size of 100, an unsigned subtraction would wrap to a
    // huge number; the answer has to be 0.
    EXPECT_EQ(heap.MemAvail(), 0u);
    EXPECT_EQ(heap.Allocate(1), nullptr);
    heap.Release(block);
    // The new size counts once the block is gone, not the size at the time of the allocation.
    EXPECT_EQ(heap.MemAvail(), 100u);
}

TEST_F(HeapTest, FreeFunctionsActOnTheCurrentMachine)
{
    heap.SetSize(4096);
    void* block = pc::GetMem(1000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(pc::MemAvail(), heap.MemAvail());
    EXPECT_LE(pc::MemAvail(), 4096u - 1000u);
    pc::FreeMem(block);
    EXPECT_EQ(pc::MemAvail(), 4096u);
}

}  // namespace

}  // namespace kirra
