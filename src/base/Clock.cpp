/*
 * The real clock reads std::chrono::steady_clock, which never runs back; steadyClock hands out one
 * instance shared by every caller.
 */
#include "base/Clock.h"

#include <chrono>

Clock::~Clock() = default;

double SteadyClock::seconds() const {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceStart).count();
}

const Clock& steadyClock() {
    static const SteadyClock clock;
    return clock;
}
