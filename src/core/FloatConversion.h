#pragma once
// Float-to-integer conversions that data and scripts reach with any value: the plain casts
// are undefined for NaN and for values out of the target's range.

#include <cmath>
#include <cstdint>

namespace VE {

// The value truncated toward zero, then its low 8 bits (257.55 gives 1, -1.5 gives 255).
// NaN and values beyond the 64-bit range give 0.
inline uint8_t TruncatedLowByte(float value) {
    if (!(std::fabs(value) < 9.2e18f)) return 0;
    return uint8_t(uint64_t(int64_t(value)));
}

// The value truncated toward zero; negative values and NaN give 0, values beyond the range
// the largest count.
inline uint64_t TruncatedUInt64(double value) {
    if (!(value > 0)) return 0;
    if (value >= 18446744073709549568.0) return UINT64_MAX;
    return uint64_t(value);
}

}  // namespace VE
