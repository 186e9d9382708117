#include "platform/HeapWarmup.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

static const std::uintptr_t HUGE_PAGE_BYTES = std::uintptr_t(2) << 20;

// Huge pages where the kernel gives them on request: one fault for 2 MB instead of 512.
static void askForHugePages(char* block, std::size_t bytes) {
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(block) + HUGE_PAGE_BYTES - 1) & ~(HUGE_PAGE_BYTES - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(HUGE_PAGE_BYTES - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

static void touchAndGiveBack(char* block, std::size_t bytes) {
    askForHugePages(block, bytes);
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    volatile char* touch = block;
    for (std::size_t offset = 0; offset < bytes; offset += page)
        touch[offset] = 0;
    std::free(block);
}

static std::size_t mappedBlockBytes() {
    return mallinfo2().hblkhd;
}

std::thread startHeapWarmup(std::size_t bytes) {
    // The first block of this size is a mapping of its own; freeing it moves the library's
    // thresholds up to it. Through a volatile pointer, or the compiler drops a block freed unused.
    void* volatile mapped = std::malloc(bytes);
    std::free(mapped);
    const std::size_t mappedBefore = mappedBlockBytes();
    char* block = static_cast<char*>(std::malloc(bytes));
    if (!block)
        return std::thread();
    // Mapped all the same: freed, it would go back to the system untouched by anyone.
    if (mappedBlockBytes() != mappedBefore) {
        std::free(block);
        return std::thread();
    }
    try {
        return std::thread(touchAndGiveBack, block, bytes);
    } catch (const std::system_error&) {
        std::free(block);
        return std::thread();
    }
}
