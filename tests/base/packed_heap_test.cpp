#include "base/packed_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace Base {
namespace {

constexpr std::uintptr_t PAGE = 4096;

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_SANITIZER() GTEST_SKIP() << "the sanitizer's own heap stands in"
#else
#define SKIP_UNDER_SANITIZER()
#endif

TEST(PackedHeap, KeepsRecordsMadeInTurnOnFewPages) {
    SKIP_UNDER_SANITIZER();
    // Sizes that nothing else in the process gives back, so that every record is new.
    const std::size_t sizes[] = {464, 40, 496, 40};
    constexpr int THINGS = 1000;
    std::vector<std::pair<void*, std::size_t>> records;
    // Made in between, as a piece's drawing is: the records stay together all the same.
    std::vector<std::vector<char>> others;
    std::set<std::uintptr_t> pages;
    std::size_t bytes = 0;
    for (int thing = 0; thing < THINGS; ++thing) {
        for (const std::size_t size : sizes) {
            void* record = PackedHeap::Allocate(size);
            records.emplace_back(record, size);
            const auto address = reinterpret_cast<std::uintptr_t>(record);
            EXPECT_EQ(address % alignof(std::max_align_t), 0u);
            pages.insert(address / PAGE);
            pages.insert((address + size - 1) / PAGE);
            bytes += size;
        }
        others.emplace_back(1500);
    }
    // A little for the rounding of sizes and for the ends of the slabs.
    EXPECT_LE(pages.size(), bytes * 11 / 10 / PAGE + 8);
    for (const auto& [record, size] : records) {
        PackedHeap::Release(record, size);
    }
}

TEST(PackedHeap, ReusesWhatIsGivenBackAndCountsWhatItHandsOut) {
    SKIP_UNDER_SANITIZER();
    const std::size_t before = PackedHeap::AllocationCount();
    void* first = PackedHeap::Allocate(200);
    PackedHeap::Release(first, 200);
    EXPECT_EQ(PackedHeap::Allocate(200), first);
    // Large records go to the ordinary heap, which counts its own.
    void* large = PackedHeap::Allocate(100000);
    EXPECT_EQ(PackedHeap::AllocationCount(), before + 2);
    PackedHeap::Release(large, 100000);
    PackedHeap::Release(first, 200);
}

}  // namespace
}  // namespace Base
