#pragma once
// How the sound kit reads files: never from disk itself, only through the file factory the
// program registers, which answers one reader per open.

#include <cstdint>
#include <memory>

namespace VE::SoundKit {

class IFileReader {
public:
    virtual ~IFileReader() = default;

    // Copies up to `count` bytes from the position on and moves past them; the bytes copied.
    virtual int32_t read(void* buffer, int32_t count) = 0;
    // To `position`, or by it when `relative`; false when that is outside the content.
    virtual bool seek(int32_t position, bool relative) = 0;
    virtual int32_t getSize() = 0;
    virtual int32_t getPos() = 0;
    // The name the reader was opened under; valid until the next call or the reader's end.
    virtual const char* getFileName() = 0;
};

class IFileFactory {
public:
    virtual ~IFileFactory() = default;

    // A reader for the file, or none when there is no such file.
    virtual std::unique_ptr<IFileReader> createFileReader(const char* fileName) = 0;
};

}  // namespace VE::SoundKit
