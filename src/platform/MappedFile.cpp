/*
 * Maps one regular file at a time. Open first drops the previous mapping, checks and maps the new
 * file, and sets the data pointer and size only after the mapping has succeeded, so Close and the
 * destructor can tell from them whether there is something to unmap.
 */
#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace VE::Platform {

CMappedFile::CMappedFile() : m_map(::mmap) {}

CMappedFile::~CMappedFile() { Close(); }

// May be called repeatedly: the cleared fields make a second call do nothing. Pointers taken from
// Data() are invalid afterwards.
void CMappedFile::Close() {
    if (m_data && m_size) ::munmap(const_cast<unsigned char*>(m_data), m_size);
    m_data = nullptr;
    m_size = 0;
    m_error.clear();
}

CMappedFile::EResult CMappedFile::Open(const std::string& path) {
    Close();
    // Non-blocking so that a named pipe cannot hold the caller; only regular files map.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        m_error = std::strerror(errno);
        return EResult::OpenFailed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_error = "not a regular file";
        ::close(fd);
        return EResult::OpenFailed;
    }
    // mmap refuses a length of 0, so an empty file succeeds without a mapping: Data() stays null
    // and Size() is 0.
    if (info.st_size == 0) {
        ::close(fd);
        return EResult::Mapped;
    }
    void* view = m_map(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // Saved before close(), which may change errno.
    const int mapError = errno;
    ::close(fd);  // the mapping keeps the file
    if (view == MAP_FAILED) {
        m_error = std::strerror(mapError);
        return EResult::MapFailed;
    }
    m_data = static_cast<const unsigned char*>(view);
    m_size = size_t(info.st_size);
    return EResult::Mapped;
}

}  // namespace VE::Platform
