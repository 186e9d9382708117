#include "platform/HeapWarmup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

static long pageFaultsOfThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// What the warm-up touched on its own thread is what the next large request is given: writing all
// of it costs this thread next to no page faults. Without the warm-up every page of it faults.
TEST(HeapWarmup, TheNextLargeBlockIsMemoryAlreadyTouched) {
    const std::size_t warmed = std::size_t(24) << 20;
    const std::size_t taken = std::size_t(20) << 20;
    startHeapWarmup(warmed).join();

    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const long before = pageFaultsOfThisThread();
    char* block = static_cast<char*>(std::malloc(taken));
    ASSERT_NE(block, nullptr);
    for (std::size_t offset = 0; offset < taken; offset += page)
        block[offset] = 1;
    const long faults = pageFaultsOfThisThread() - before;
    std::free(block);

    const long pages = static_cast<long>(taken / page);
    EXPECT_LT(faults, pages / 100) << "of " << pages << " pages";
}

static std::size_t mappedBlockBytes() {
    return mallinfo2().hblkhd;
}

// The warm-up leaves the allocator on the C library's own rules for the rest of the run: a block
// well past anything start-up asks for still gets a mapping of its own, and freeing it gives the
// memory back to the system at once, not to a heap that would keep it.
TEST(HeapWarmup, ABlockFarLargerThanTheWarmedOneIsStillAMappingOfItsOwn) {
    startHeapWarmup(START_UP_HEAP_BYTES).join();
    const std::size_t mappedBefore = mappedBlockBytes();
    const std::size_t large = 2 * START_UP_HEAP_BYTES;
    void* volatile block = std::malloc(large);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(mappedBlockBytes(), mappedBefore + large);
    std::free(block);
    EXPECT_EQ(mappedBlockBytes(), mappedBefore);
}
