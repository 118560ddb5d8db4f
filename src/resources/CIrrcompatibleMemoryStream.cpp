/*
 * Presents a block of memory as an Irrlicht read file. The two functions at the end fill a new
 * stream, from the resource pack or from a copy of the caller's bytes, and the caller must drop
 * it.
 */
#include "resources/CIrrcompatibleMemoryStream.h"

#include "interfaces/Services.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace VE {

namespace Internal {

CIrrcompatibleMemoryStream::CIrrcompatibleMemoryStream(const std::string& fileName) : m_fileName(fileName.c_str()) {}

irr::s32 CIrrcompatibleMemoryStream::read(void* buffer, irr::u32 count) {
    const uint32_t left = m_position < m_size ? m_size - m_position : 0;
    // Capped at the largest s32 because the result is signed. With 10 bytes, position 8 and count
    // 4, 2 bytes are copied.
    const uint32_t n = std::min({count, left, uint32_t(std::numeric_limits<irr::s32>::max())});
    if (n) std::memcpy(buffer, m_data.get() + m_position, n);
    m_position += n;
    return irr::s32(n);
}

bool CIrrcompatibleMemoryStream::seek(long target, bool relative) {
    const long base = relative ? long(m_position) : 0;
    // Compared before adding, so no target can overflow.
    if (target >= -base && target < long(m_size) - base) {
        m_position = uint32_t(base + target);
        return true;
    }
    m_position = m_size ? m_size - 1 : 0;
    return false;
}

}  // namespace Internal

irr::io::IReadFile* OpenResourceStream(const TPathTemplate& path) {
    IResourcePack* pack = GetResourcePack();
    if (!pack || !pack->FileExists(path)) return nullptr;
    auto* stream = new Internal::CIrrcompatibleMemoryStream(path.GetString());
    pack->GetResource(path, stream->Data(), stream->Size());
    return stream;
}

irr::io::IReadFile* CreateStreamFromData(const void* bytes, uint32_t length) {
    auto* stream = new Internal::CIrrcompatibleMemoryStream("\\from_data");
    stream->Data().reset(new unsigned char[size_t(length) + 1]);
    if (length) std::memcpy(stream->Data().get(), bytes, length);
    stream->Size() = length;
    return stream;
}

}  // namespace VE
