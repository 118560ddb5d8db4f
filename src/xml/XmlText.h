#pragma once
// The bytes of an XML resource as zero-terminated UTF-8 text: a file that starts with the
// UTF-16 little-endian mark FF FE is converted, anything else is taken as UTF-8.

#include "core/PathTemplate.h"
#include "interfaces/IResourcePack.h"

#include <cstdint>

namespace VE::Internal {

struct TXmlText {
    TResourceBuffer bytes;          // at least length + 1 bytes, zero at length
    uint32_t length = 0;            // bytes before the terminating zero
    uint32_t resourceSize = 0;      // what the resource file system delivered

    char* Chars() const { return reinterpret_cast<char*>(bytes.get()); }
};

// Reads the whole resource (I/O, allocates). A broken UTF-16 text throws the UTF-8
// library's exception; an empty or missing resource gives resourceSize 0.
TXmlText ReadXmlText(const TPathTemplate& path);

}  // namespace VE::Internal
