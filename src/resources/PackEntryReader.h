#pragma once
// Copies or decodes one entry of a pack's data area into a new resource buffer.

#include "interfaces/IResourcePack.h"
#include "resources/PackIndex.h"

#include <cstdint>
#include <string>

namespace VE::Internal {

// A compressed entry begins with the LZMA stand-alone header: 5 property bytes and the
// unpacked size in 8 bytes, which the reader skips; the raw LZMA stream follows.
inline constexpr uint32_t kLzmaPropertiesSize = 5;
inline constexpr uint32_t kLzmaHeaderSize = 13;

// The pack's bytes that entries are read from. Offsets count from `file`; an entry must lie
// between byte 4 and `dataEnd` (the index position).
struct TPackData {
    const unsigned char* file = nullptr;
    uint32_t dataEnd = 0;
};

// Reads the entry into a new buffer of unpacked size + 1 bytes whose last byte is 0, and
// sets the size. A stored entry is copied, a compressed one decoded straight into the
// buffer. An entry that reaches outside the data area, or whose unpacked size its bytes
// cannot decode to, gives an empty buffer and size 0; a decoding error keeps the buffer and
// gives size 0; each logs error entries naming the path.
// Allocates; decodes on the caller's thread.
void ReadPackEntry(const TPackData& data, const CPackIndex::Entry_t& entry, const std::string& path,
                   TResourceBuffer& buffer, uint32_t& size);

}  // namespace VE::Internal
