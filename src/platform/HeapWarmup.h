#pragma once
// Start-up touches some thirty megabytes of fresh memory before the first menu frame (the menu's
// sky in the renderer, the fonts, the sound effects, the shaders), and on a small virtual machine
// the first touch of a page is dear: 10-15 microseconds each, some 4 ms a megabyte. The warm-up
// touches that much of the heap on the second core while the main thread loads the engine, and
// hands it back to the heap, which keeps it for whoever asks next on the main thread.
//
// The allocator keeps the C library's own settings for the whole run: no mallopt. Its default
// rule does the work: freeing a block that had a mapping of its own raises the size from which
// blocks get one (to at most 32 MB on 64-bit glibc) and the free memory the heap keeps (twice
// that), so a second block of that size comes from the heap, and stays there once freed.
#include <cstddef>
#include <thread>

// The memory start-up uses before the first menu frame, in whole huge pages, below the largest
// block for which the C library raises its mapping threshold.
const std::size_t START_UP_HEAP_BYTES = std::size_t(30) << 20;

// Starts the thread that fills the heap with `bytes` of touched memory: the game lets it run, a
// test waits for it. The thread is empty (not joinable) when the system has none to give, or when
// the heap would not take the block (another C library): the game then starts without it.
std::thread startHeapWarmup(std::size_t bytes);
