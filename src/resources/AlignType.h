#pragma once
// Alignment of text lines inside a printer's wrap width.

#include <cstdint>

namespace VE {

enum EAlignType : int32_t { LEFT = 0, CENTER = 1, RIGHT = 2 };

}  // namespace VE
