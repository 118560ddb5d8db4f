/*
 * Picks a fixed set of loaders and writers from the driver and uses them to decode and save
 * images. The constructor fills both lists in registration order, and Decode and Write walk them
 * backwards, so the last entry is asked first. Decode tries loaders by file name and then by
 * content; Write encodes into a memory file and passes the finished bytes to an atomic file write.
 */
#include "engine_ext/ImageCodecs.h"

#include "engine_ext/NativeDDS.h"
#include "platform/AtomicFile.h"

#include <cstring>
#include <string>

namespace VE {

using namespace irr;
using namespace irr::video;

namespace {

// An in-memory file the image writers write into; it grows as they write.
class CStringWriteFile final : public io::IWriteFile {
public:
    explicit CStringWriteFile(const io::path& name) : m_name(name) {}

    s32 write(const void* buffer, u32 sizeToWrite) override {
        // Grows only when the write passes the end: with 10 bytes held, 4 bytes at position 4
        // overwrite in place, while 4 at position 8 make the size 12. After a seek beyond the end,
        // the gap is filled with zeros.
        if (m_position + sizeToWrite > m_bytes.size()) m_bytes.resize(m_position + sizeToWrite);
        std::memcpy(&m_bytes[m_position], buffer, sizeToWrite);
        m_position += sizeToWrite;
        return s32(sizeToWrite);
    }
    bool seek(long finalPos, bool relativeMovement) override {
        const long target = relativeMovement ? long(m_position) + finalPos : finalPos;
        // A target before the start is refused and the position stays as it was.
        if (target < 0) return false;
        m_position = size_t(target);
        return true;
    }
    long getPos() const override { return long(m_position); }
    const io::path& getFileName() const override { return m_name; }

    const std::string& Bytes() const { return m_bytes; }

private:
    io::path m_name;
    std::string m_bytes;
    size_t m_position = 0;
};


// The driver's last loader that claims the extension (the one the driver itself would use).
IImageLoader* LoaderFor(IVideoDriver* driver, const char* sample) {
    // The index is unsigned, so it is tested before it is decremented; a count of 0 skips the
    // loop.
    for (u32 i = driver->getImageLoaderCount(); i-- > 0;) {
        IImageLoader* loader = driver->getImageLoader(i);
        // The native DDS loader is passed over here because NativeDDSLoader supplies it
        // separately.
        if (!dynamic_cast<nativedds::CImageLoaderNativeDDS*>(loader) && loader->isALoadableFileExtension(sample))
            return loader;
    }
    return nullptr;
}

IImageWriter* WriterFor(IVideoDriver* driver, const char* sample) {
    for (u32 i = driver->getImageWriterCount(); i-- > 0;) {
        IImageWriter* writer = driver->getImageWriter(i);
        if (writer->isAWriteableFileExtension(sample)) return writer;
    }
    return nullptr;
}

IImageLoader* NativeDDSLoader(IVideoDriver* driver) {
    for (u32 i = 0; i < driver->getImageLoaderCount(); ++i)
        if (auto* loader = dynamic_cast<nativedds::CImageLoaderNativeDDS*>(driver->getImageLoader(i)))
            return loader;
    IImageLoader* loader = nativedds::createImageLoaderNativeDDS();
    driver->addExternalImageLoader(loader);
    // The driver took its own reference when the loader was added, so this gives up the one from
    // creation. The returned pointer stays valid as long as the driver keeps the loader.
    loader->drop();
    return loader;
}

}  // namespace

CImageCodecs::CImageCodecs(IVideoDriver* driver) : m_driver(driver) {
    // Without a driver both lists stay empty, so Decode gives null and Write false.
    if (!driver) return;
    // A braced list is evaluated left to right, and its order matters: Decode asks PNG first, then
    // DDS, JPEG and BMP. Kinds the driver has no loader for are left out.
    for (IImageLoader* loader : {LoaderFor(driver, "a.bmp"), LoaderFor(driver, "a.jpg"), NativeDDSLoader(driver),
                                 LoaderFor(driver, "a.png")})
        if (loader) m_loaders.push_back(loader);
    for (IImageWriter* writer : {WriterFor(driver, "a.bmp"), WriterFor(driver, "a.jpg")})
        if (writer) m_writers.push_back(writer);
}

IImage* CImageCodecs::Decode(io::IReadFile* file) const {
    if (!file) return nullptr;
    for (auto it = m_loaders.rbegin(); it != m_loaders.rend(); ++it) {
        if (!(*it)->isALoadableFileExtension(file->getFileName())) continue;
        // An earlier loader may have moved the read position, so each attempt starts from the
        // beginning.
        file->seek(0);
        if (IImage* image = (*it)->loadImage(file)) return image;
    }
    // The second pass ignores the name, so a PNG saved as "a.jpg" can still be decoded once its
    // JPEG attempt has failed.
    for (auto it = m_loaders.rbegin(); it != m_loaders.rend(); ++it) {
        file->seek(0);
        if (!(*it)->isALoadableFileFormat(file)) continue;
        // The format test reads from the file, so it is rewound again before loading.
        file->seek(0);
        if (IImage* image = (*it)->loadImage(file)) return image;
    }
    return nullptr;
}

bool CImageCodecs::Write(IImage* image, const io::path& fileName) const {
    // Encoded in memory, then written atomically: a failed write leaves no half or empty file.
    if (!m_driver || !image || image->getColorFormat() == nativedds::kNativeDDSColorFormat) return false;
    for (auto it = m_writers.rbegin(); it != m_writers.rend(); ++it) {
        if (!(*it)->isAWriteableFileExtension(fileName)) continue;
        CStringWriteFile encoded(fileName);
        // The first writer that takes the extension decides the result; if it fails, no other is
        // tried and the target file is not touched.
        if (!(*it)->writeImage(&encoded, image)) return false;
        return Platform::WriteFileAtomically(fileName.c_str(), encoded.Bytes()).ok;
    }
    return false;
}

}  // namespace VE
