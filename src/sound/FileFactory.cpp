/*
 * The factory normalises a name and checks that the resource exists; the reader then loads it
 * whole and serves reads and seeks from memory, with one position shared by both.
 */
#include "sound/FileFactory.h"

#include "interfaces/Services.h"
#include "core/PathTemplate.h"
#include "interfaces/IResourcePack.h"

#include <boost/algorithm/string/replace.hpp>

#include <algorithm>
#include <climits>
#include <cstring>

namespace VE {

std::unique_ptr<SoundKit::IFileReader> CResourcePackFileFactory::createFileReader(const char* fileName) {
    if (!fileName) return nullptr;
    std::string name = fileName;
    boost::replace_all(name, "\\", "/");
    // Runs after the backslash step, so that "a\.\b" becomes "a/./b" and then "a/b".
    boost::replace_all(name, "/./", "/");
    IResourcePack* pack = GetResourcePack();
    if (!pack || !pack->FileExists(TPathTemplate(name))) return nullptr;
    return std::make_unique<Internal::CReadFile>(std::move(name));
}

namespace Internal {

CReadFile::CReadFile(std::string fileName) : m_fileName(std::move(fileName)) {
    // Uses the member, since the parameter has been moved from.
    if (IResourcePack* pack = GetResourcePack()) m_content = pack->GetResourceString(TPathTemplate(m_fileName));
}

// Capped to fit the interface's 32-bit sizes; bytes beyond the cap cannot be reached.
int32_t CReadFile::getSize() { return int32_t(std::min<size_t>(m_content.size(), INT32_MAX)); }

int32_t CReadFile::read(void* buffer, int32_t count) {
    // With 10 bytes and position 8, a request for 5 gives 2. At the end, or for a negative count,
    // it gives 0.
    const int32_t n = std::max(0, std::min(count, getSize() - m_position));
    if (n > 0) std::memcpy(buffer, m_content.data() + m_position, size_t(n));
    m_position += n;
    return n;
}

bool CReadFile::seek(int32_t position, bool relative) {
    // Added in 64 bits, so a large relative step cannot overflow before the range checks.
    const int64_t target = relative ? int64_t(m_position) + position : int64_t(position);
    if (target < 0) {
        m_position = 0;
        return false;
    }
    // The size itself is out of range: with 10 bytes, seek(10) stops at 9 and answers false,
    // although reading to the end leaves the position at 10.
    if (target >= getSize()) {
        // Empty content has no last byte: the first position is the only one.
        m_position = std::max(getSize() - 1, 0);
        return false;
    }
    m_position = int32_t(target);
    return true;
}

}  // namespace Internal

}  // namespace VE
