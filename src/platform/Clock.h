#pragma once
// The monotonic clock and sleeping.

#include <cstdint>

namespace VE::Platform {

// Milliseconds of the monotonic clock, 64 bits: never wraps.
uint64_t GetTickCount64Ms();
void SleepMs(uint32_t milliseconds);

}  // namespace VE::Platform
