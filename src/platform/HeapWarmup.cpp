#include "platform/HeapWarmup.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

static const std::uintptr_t HUGE_PAGE_BYTES = std::uintptr_t(2) << 20;
// Below this a block comes from the heap, not a mapping of its own that is fresh memory every
// time: the sky's faces, the fonts' textures and the decoded effects are all smaller.
static const int LARGEST_HEAP_BLOCK = 64 << 20;
// The heap gives memory back to the system only above this much free at its top.
static const int HEAP_KEPT_FREE = 256 << 20;

// Huge pages where the kernel gives them on request: one fault for 2 MB instead of 512.
static void askForHugePages(char* block, std::size_t bytes) {
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(block) + HUGE_PAGE_BYTES - 1) & ~(HUGE_PAGE_BYTES - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(HUGE_PAGE_BYTES - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

static void fillHeap(std::size_t bytes) {
    char* block = static_cast<char*>(std::malloc(bytes));
    if (!block)
        return;
    askForHugePages(block, bytes);
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    volatile char* touch = block;
    for (std::size_t offset = 0; offset < bytes; offset += page)
        touch[offset] = 0;
    std::free(block);
}

std::thread startHeapWarmup(std::size_t bytes) {
    // One heap for every thread, so that the engine's, the driver's and the decoders' threads all
    // draw on the memory made ready.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, LARGEST_HEAP_BLOCK);
    mallopt(M_TRIM_THRESHOLD, HEAP_KEPT_FREE);
    // Without a thread to spare the game starts as it would without the warm-up.
    try {
        return std::thread(fillHeap, bytes);
    } catch (const std::system_error&) {
        return std::thread();
    }
}
