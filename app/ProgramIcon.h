#pragma once
// The program's window icon: a magnifying glass over a hidden object, drawn at start.

#include <cstdint>
#include <vector>

namespace VE {

// side x side ARGB pixels, rows top to bottom.
std::vector<uint32_t> MakeProgramIcon(int32_t side);

}  // namespace VE
