#pragma once
// LZMA in the stand-alone format the pack's entries use.

#include <cstddef>
#include <string>

namespace VE::PackTool {

// 5 property bytes, the unpacked size in 8 little-endian bytes, then the raw LZMA stream
// without an end mark. Level 0 (fastest) to 9 (smallest). Throws XPackWriteError when the
// encoder fails. Allocates; slow for large inputs.
std::string CompressLzmaStandalone(const unsigned char* bytes, size_t size, int level);

}  // namespace VE::PackTool
