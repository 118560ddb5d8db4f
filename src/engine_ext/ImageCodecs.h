#pragma once
// The image loaders and writers this program uses, taken from the rendering device.
// Irrlicht 1.8's driver comes with many loaders; the program decodes with BMP, JPEG, its own
// native DDS loader and PNG (registered in that order, the last one asked first, as the
// driver does) and writes BMP and JPEG only. The DDS loader is added to the driver once.

#include <irrlicht.h>

#include <vector>

namespace VE {

class CImageCodecs {
public:
    // Registers the native DDS loader with the driver when it lacks one; cheap otherwise.
    explicit CImageCodecs(irr::video::IVideoDriver* driver);

    // By the file's name first, then by content; null when no loader gives an image.
    irr::video::IImage* Decode(irr::io::IReadFile* file) const;
    // Chooses the writer by the file name's extension; false when none takes it.
    bool Write(irr::video::IImage* image, const irr::io::path& fileName) const;

private:
    irr::video::IVideoDriver* m_driver;
    std::vector<irr::video::IImageLoader*> m_loaders;  // registration order
    std::vector<irr::video::IImageWriter*> m_writers;
};

}  // namespace VE
