#pragma once
// Start-up touches some thirty megabytes of fresh memory before the first menu frame (the menu's
// sky in the renderer, the fonts, the sound effects, the shaders), and on a small virtual machine
// the first touch of a page is dear: 10-15 microseconds each, some 4 ms a megabyte. The warm-up
// touches that much of the heap on the second core while the main thread loads the engine, and
// hands it back to the heap, which keeps it for whoever asks next.
#include <cstddef>
#include <thread>

// The memory start-up uses before the first menu frame, rounded up to whole huge pages.
const std::size_t START_UP_HEAP_BYTES = std::size_t(32) << 20;

// Sets the heap to keep and share what it is given, and starts the thread that fills it with
// `bytes` of touched memory: the game lets it run, a test waits for it. The thread is empty
// (not joinable) when the system has none to give.
std::thread startHeapWarmup(std::size_t bytes);
