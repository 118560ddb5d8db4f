/*
 * Reads the monotonic clock in whole milliseconds and sleeps for a full duration.
 */
#include "platform/Clock.h"

#include <cerrno>
#include <ctime>

namespace VE::Platform {

uint64_t GetTickCount64Ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
}

void SleepMs(uint32_t milliseconds) {
    timespec wait{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    // nanosleep stores the time left in wait, so a signal does not lengthen the sleep.
    while (nanosleep(&wait, &wait) == -1 && errno == EINTR) {
    }
}

}  // namespace VE::Platform
