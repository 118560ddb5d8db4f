#pragma once
// A whole resource in memory behind Irrlicht's read-file interface, so the engine's loaders
// read game resources. Reference-counted the engine's way: the creator holds one reference
// and the last drop() destroys the stream.

#include "core/PathTemplate.h"
#include "interfaces/IResourcePack.h"

#include <IReadFile.h>

#include <cstdint>
#include <string>

namespace VE {

namespace Internal {

class CIrrcompatibleMemoryStream : public irr::io::IReadFile {
public:
    explicit CIrrcompatibleMemoryStream(const std::string& fileName);

    // Copies up to count bytes from the position on; 0 at the end.
    irr::s32 read(void* buffer, irr::u32 count) override;
    // A target inside the data is taken (true); any other leaves the position on the last
    // byte, or at 0 in an empty stream, and answers false.
    bool seek(long target, bool relative = false) override;
    long getSize() const override { return long(m_size); }
    long getPos() const override { return long(m_position); }
    const irr::io::path& getFileName() const override { return m_fileName; }

    // The stream's bytes, filled by whoever made the stream.
    TResourceBuffer& Data() { return m_data; }
    uint32_t& Size() { return m_size; }

private:
    irr::io::path m_fileName;
    uint32_t m_position = 0;
    TResourceBuffer m_data;
    uint32_t m_size = 0;
};

}  // namespace Internal

// A new stream holding the whole resource, named with the path's text; null when the
// application's resource file system does not have it. Reads the resource (allocates).
irr::io::IReadFile* OpenResourceStream(const TPathTemplate& path);
// A new stream named "\from_data" holding a copy of the bytes. Allocates.
irr::io::IReadFile* CreateStreamFromData(const void* bytes, uint32_t length);

}  // namespace VE
