#pragma once
// A decoded Theora picture (Y, U, V planes, chroma at half resolution) into 32-bit B, G, R, A
// texture bytes, with integer arithmetic.

#include <theora/theora.h>

#include <cstdint>

namespace VE {

// The top-left width x height pixels of the picture, clipped to its planes, into rows of
// pitch bytes; alpha is 255. Per frame: no allocation.
void ConvertYuvToBgra(const yuv_buffer& picture, uint32_t width, uint32_t height, uint8_t* out, uint32_t pitch);

}  // namespace VE
