#pragma once
// A look at an image file's header before any decoder sees it: the decoders allocate what
// the header claims, so a claim that the data cannot back (a huge size from a few bytes, a
// file cut short) is refused here with a reason.

#include <cstdint>
#include <string>

namespace VE {

// Empty when the bytes may go to the decoders (also for data of no known kind, which the
// decoders then refuse by themselves); otherwise the reason for refusing them.
std::string CheckImageHeader(const uint8_t* data, uint32_t size);

}  // namespace VE
