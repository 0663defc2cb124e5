#include "base/packed_heap.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define IS_CHECKED_BY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IS_CHECKED_BY_SANITIZER 1
#endif
#endif

#if defined(IS_CHECKED_BY_SANITIZER)
#include <sanitizer/lsan_interface.h>

#define SKIP_WITHOUT_SANITIZER()
#define SKIP_WITH_SANITIZER(reason) GTEST_SKIP() << reason
#else
#define SKIP_WITHOUT_SANITIZER() GTEST_SKIP() << "only the address sanitizer sees this"
#define SKIP_WITH_SANITIZER(reason)
#endif

namespace Base {
namespace {

using testing::AllOf;
using testing::HasSubstr;

constexpr std::uintptr_t PAGE = 4096;

TEST(PackedHeap, KeepsRecordsMadeInTurnOnFewPages) {
    SKIP_WITH_SANITIZER("each record is a block of the ordinary heap there");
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
    // Blocks of the ordinary heap, which holds a given-back one back so that a late use of it is caught, and
    // which counts its own.
    EXPECT_NE(second, first);
    const std::size_t fromSlabs = 0;
#else
    EXPECT_EQ(second, first);
    const std::size_t fromSlabs = 2;
#endif
    // Large records go to the ordinary heap.
    void* large = PackedHeap::Allocate(100000);
    EXPECT_EQ(PackedHeap::AllocationCount(), before + fromSlabs);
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

/// A size that the game's own records have.
constexpr std::size_t RECORD = 48;

void UseAfterRelease() {
    auto* record = static_cast<char*>(PackedHeap::Allocate(40));
    PackedHeap::Release(record, 40);
    // Volatile, so that the compiler keeps the late write.
    *static_cast<volatile char*>(record + 8) = 1;
}

void UseAfterThousandsOfOtherReleases() {
    // As many as one scene of a thousand pieces gives back in one frame.
    std::vector<void*> records(4096);
    const auto takeAll = [&] {
        for (void*& record : records) {
            record = PackedHeap::Allocate(RECORD);
        }
    };
    const auto giveAll = [&] {
        for (void* record : records) {
            PackedHeap::Release(record, RECORD);
        }
    };
    takeAll();
    auto* const late = static_cast<char*>(records[0]);
    giveAll();
    // Every place given back has a new owner.
    takeAll();
    *static_cast<volatile char*>(late + 8) = 1;
    giveAll();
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

void WriteIntoTheNextRecord() {
    auto* const record = static_cast<char*>(PackedHeap::Allocate(RECORD));
    void* const next = PackedHeap::Allocate(RECORD);
    *static_cast<volatile char*>(record + RECORD) = 1;
    PackedHeap::Release(next, RECORD);
    PackedHeap::Release(record, RECORD);
}

constexpr int LEAKED_RECORDS = 10;
constexpr std::size_t HELD_BYTES = 1024;

struct Holder {
    char* block;
    std::byte rest[RECORD - sizeof(char*)];
};

/// Not inlined, so that no handle to what it leaks is left in the caller's frame.
[[gnu::noinline]] void LeakRecordsThatHoldBlocks() {
    for (int i = 0; i < LEAKED_RECORDS; ++i) {
        Holder* holder = PackedAllocator<Holder>().allocate(1);
        holder->block = static_cast<char*>(::operator new(HELD_BYTES));
        // Volatile, so that the compiler keeps the blocks.
        *static_cast<volatile char*>(holder->block) = 1;
    }
}

void LeakAndCheck() {
    LeakRecordsThatHoldBlocks();
#if defined(IS_CHECKED_BY_SANITIZER)
    __lsan_do_leak_check();
#endif
}

TEST(PackedHeapDeathTest, TheSanitizerCatchesMisuseOfARecord) {
    SKIP_WITHOUT_SANITIZER();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        void (*misuse)();
        const char* report;
    } cases[] = {
        {"use after release", UseAfterRelease, "AddressSanitizer: heap-use-after-free"},
        {"late use", UseAfterThousandsOfOtherReleases, "AddressSanitizer: heap-use-after-free"},
        {"second release", ReleaseTwice, "AddressSanitizer: attempting double-free"},
        {"write past the end", WritePastTheEnd, "AddressSanitizer: heap-buffer-overflow"},
        {"write into the next", WriteIntoTheNextRecord, "AddressSanitizer: heap-buffer-overflow"},
    };
    for (const auto& [name, misuse, report] : cases) {
        EXPECT_DEATH(misuse(), report) << name;
    }
}

TEST(PackedHeapDeathTest, TheLeakCheckerReportsALeakedRecordAndWhatItHolds) {
    SKIP_WITHOUT_SANITIZER();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child is a new run of this program, which reads the sanitizer's options afresh.
    const char* const options = std::getenv("ASAN_OPTIONS");
    const std::string withLeaks = (options ? std::string(options) + ":" : "") + "detect_leaks=1";
    ASSERT_EQ(setenv("ASAN_OPTIONS", withLeaks.c_str(), 1), 0);
    const auto leaked = [](std::size_t bytes) {
        return std::to_string(LEAKED_RECORDS * bytes) + " byte(s) in " + std::to_string(LEAKED_RECORDS) +
               " object(s)";
    };
    EXPECT_DEATH(LeakAndCheck(), AllOf(HasSubstr("Direct leak of " + leaked(sizeof(Holder))),
                                       HasSubstr("Indirect leak of " + leaked(HELD_BYTES))));
}

}  // namespace
}  // namespace Base
