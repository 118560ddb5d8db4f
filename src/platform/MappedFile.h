#pragma once
// A whole file mapped read-only into memory for as long as the object lives.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace VE::Platform {

class CMappedFile {
public:
    enum class EResult { Mapped, OpenFailed, MapFailed };
    // The system call that maps, with mmap's arguments and answers; a test hands in one
    // that fails.
    using TMapFunction = void* (*)(void* address, size_t length, int protection, int flags, int fd, off_t offset);

    // Maps with mmap.
    CMappedFile();
    explicit CMappedFile(TMapFunction map) : m_map(map) {}
    ~CMappedFile();
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    // Unmaps what was mapped, then maps the regular file at the path. An empty file maps to
    // no bytes. On failure Data() is null, Size() 0 and Error() says why. Does I/O.
    EResult Open(const std::string& path);
    void Close();

    const unsigned char* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    const std::string& Error() const { return m_error; }

private:
    TMapFunction m_map;
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
    std::string m_error;
};

}  // namespace VE::Platform
