#include "base/packed_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define IS_CHECKED_BY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IS_CHECKED_BY_SANITIZER 1
#endif
#endif

namespace Base {
namespace {

constexpr std::uintptr_t PAGE = 4096;

TEST(PackedHeap, KeepsRecordsMadeInTurnOnFewPages) {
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
    const std::size_t before = PackedHeap::AllocationCount();
    void* first = PackedHeap::Allocate(200);
    PackedHeap::Release(first, 200);
    void* second = PackedHeap::Allocate(200);
#if defined(IS_CHECKED_BY_SANITIZER)
    // Held back for a while, so that a late use of the first is still caught.
    EXPECT_NE(second, first);
#else
    EXPECT_EQ(second, first);
#endif
    // Large records go to the ordinary heap, which counts its own.
    void* large = PackedHeap::Allocate(100000);
    EXPECT_EQ(PackedHeap::AllocationCount(), before + 2);
    PackedHeap::Release(large, 100000);
    PackedHeap::Release(second, 200);
}

template <std::size_t ALIGNMENT, std::size_t SIZE>
struct alignas(ALIGNMENT) Aligned {
    std::byte bytes[SIZE];
};

/// How many of many records of type `T`, made between records that shift the slab's end, are misaligned.
/// Some are given back and taken again, after records of their size but of the ordinary alignment were.
template <class T>
int CountMisaligned() {
    constexpr int RECORDS = 300;
    PackedAllocator<T> allocator;
    std::vector<T*> records;
    std::vector<void*> plain;
    int misaligned = 0;
    const auto take = [&] {
        records.push_back(allocator.allocate(1));
        misaligned += reinterpret_cast<std::uintptr_t>(records.back()) % alignof(T) != 0;
        // The payload is written as the type would be, which the undefined-behaviour sanitizer checks.
        *records.back() = T{};
    };
    for (int i = 0; i < RECORDS; ++i) {
        take();
        plain.push_back(PackedHeap::Allocate(16 * (1 + i % 3)));
    }
    for (int i = 0; i < RECORDS; i += 2) {
        allocator.deallocate(records[i], 1);
        void* sameSize = PackedHeap::Allocate(sizeof(T));
        PackedHeap::Release(sameSize, sizeof(T));
        take();
    }
    for (int i = 0; i < RECORDS; ++i) {
        PackedHeap::Release(plain[i], 16 * (1 + i % 3));
    }
    for (int i = 0; i < RECORDS; ++i) {
        if (i % 2 != 0) {
            allocator.deallocate(records[i], 1);
        }
    }
    for (std::size_t i = RECORDS; i < records.size(); ++i) {
        allocator.deallocate(records[i], 1);
    }
    return misaligned;
}

TEST(PackedHeap, AlignsEachRecordAsItsTypeAsks) {
    EXPECT_EQ((CountMisaligned<Aligned<32, 32>>()), 0);
    EXPECT_EQ((CountMisaligned<Aligned<32, 96>>()), 0);
    EXPECT_EQ((CountMisaligned<Aligned<64, 64>>()), 0);
    EXPECT_EQ((CountMisaligned<Aligned<64, 448>>()), 0);
    // Beyond what the slabs serve, the ordinary heap must align it.
    EXPECT_EQ((CountMisaligned<Aligned<1024, 1024>>()), 0);
}

#if defined(IS_CHECKED_BY_SANITIZER)
#define SKIP_WITHOUT_SANITIZER()
#else
#define SKIP_WITHOUT_SANITIZER() GTEST_SKIP() << "only the address sanitizer sees this"
#endif

void UseAfterRelease() {
    auto* record = static_cast<char*>(PackedHeap::Allocate(40));
    PackedHeap::Release(record, 40);
    // Volatile, so that the compiler keeps the late write.
    *static_cast<volatile char*>(record + 8) = 1;
}

void ReleaseTwice() {
    void* record = PackedHeap::Allocate(40);
    PackedHeap::Release(record, 40);
    PackedHeap::Release(record, 40);
}

void WritePastTheEnd() {
    auto* record = static_cast<char*>(PackedHeap::Allocate(36));
    // Within the record's rounding, but past what was asked for.
    *static_cast<volatile char*>(record + 36) = 1;
    PackedHeap::Release(record, 36);
}

TEST(PackedHeapDeathTest, TheSanitizerCatchesMisuseOfARecord) {
    SKIP_WITHOUT_SANITIZER();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(UseAfterRelease(), "AddressSanitizer: use-after-poison");
    EXPECT_DEATH(ReleaseTwice(), "released twice");
    EXPECT_DEATH(WritePastTheEnd(), "AddressSanitizer: use-after-poison");
}

}  // namespace
}  // namespace Base
