#pragma once
// The sound kit opens every file through the program's factory: from the application's
// resource file system (a loose file below the base folder or the pack), read whole into
// memory once per open; the kit streams from that copy.

#include "sound/kit/FileAccess.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VE {

class CResourcePackFileFactory : public SoundKit::IFileFactory {
public:
    // Backslashes become "/", then each "/./" becomes "/" in one pass; none when the
    // resource file system has no such file. Reads the whole resource (I/O).
    std::unique_ptr<SoundKit::IFileReader> createFileReader(const char* fileName) override;
};

namespace Internal {

class CReadFile : public SoundKit::IFileReader {
public:
    // Reads the whole resource (I/O); a missing one reads as empty.
    explicit CReadFile(std::string fileName);

    int32_t read(void* buffer, int32_t count) override;
    // A position past the content stops on its last byte, one before it on the first byte
    // (also in empty content); either answers false.
    bool seek(int32_t position, bool relative) override;
    int32_t getSize() override;
    int32_t getPos() override { return m_position; }
    const char* getFileName() override { return m_fileName.c_str(); }

private:
    std::string m_fileName;
    std::string m_content;
    int32_t m_position = 0;
};

}  // namespace Internal

}  // namespace VE
