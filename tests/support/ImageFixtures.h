#pragma once
// Devices and picture bytes for tests of images, textures and drawing.
// Drawing tests render through Irrlicht's OpenGL driver into a single-buffered window (the
// driver's screenshots read the front buffer) with pixel coordinates: x right, y down,
// depth 0..1000.

#include <irrlicht.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace VE::Test {

// Mesa's software renderer draws on the calling thread: no worker threads for the leak
// checker to stop at exit, and parallel test processes do not compete for cores. Mesa
// unloads its driver when the display closes; kept loaded, what the driver holds at exit
// keeps its module names for tests/lsan.supp. Before the first OpenGL device of a test.
inline void PrepareSoftwareOpenGL() {
    setenv("LP_NUM_THREADS", "0", 0);
    for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

// A device of the kind, or null (no display for OpenGL). The caller drops it. A virtual
// display busy with other test processes now and then refuses a window: a few tries.
inline irr::IrrlichtDevice* CreateTestDevice(irr::video::E_DRIVER_TYPE type, uint32_t width = 256,
                                             uint32_t height = 256, bool doubleBuffer = false) {
    irr::SIrrlichtCreationParameters params;
    params.DriverType = type;
    params.WindowSize = irr::core::dimension2d<irr::u32>(width, height);
    params.Doublebuffer = doubleBuffer;
    params.Vsync = false;
    params.ZBufferBits = 0;  // as the game's window: its drawing is all 2D
    params.LoggingLevel = irr::ELL_NONE;
    if (type == irr::video::EDT_OPENGL) PrepareSoftwareOpenGL();
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (irr::IrrlichtDevice* device = irr::createDeviceEx(params)) return device;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return nullptr;
}

// Projection for 2D drawing in window pixels; world and view left as identity.
inline void SetPixelTransforms(irr::video::IVideoDriver* driver) {
    const irr::core::dimension2d<irr::u32> size = driver->getScreenSize();
    irr::core::matrix4 projection;
    projection.makeIdentity();
    projection[0] = 2.0f / irr::f32(size.Width);
    projection[5] = -2.0f / irr::f32(size.Height);
    projection[10] = 1.0f / 1000.0f;
    projection[12] = -1.0f;
    projection[13] = 1.0f;
    driver->setTransform(irr::video::ETS_PROJECTION, projection);
    driver->setTransform(irr::video::ETS_VIEW, irr::core::IdentityMatrix);
    driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
}

// A new image of one colour.
inline irr::video::IImage* SolidImage(irr::video::IVideoDriver* driver, irr::video::ECOLOR_FORMAT format,
                                      uint32_t width, uint32_t height, irr::video::SColor colour) {
    irr::video::IImage* image = driver->createImage(format, irr::core::dimension2d<irr::u32>(width, height));
    image->fill(colour);
    return image;
}

// The file bytes of the image written by the device's writer for the name's extension.
inline std::string EncodeImage(irr::IrrlichtDevice* device, irr::video::IImage* image, const char* name) {
    std::vector<char> buffer(8u << 20);
    irr::io::IWriteFile* file =
        device->getFileSystem()->createMemoryWriteFile(buffer.data(), irr::s32(buffer.size()), name, false);
    const bool written = device->getVideoDriver()->writeImageToFile(image, file);
    const long size = file->getPos();
    file->drop();
    return written ? std::string(buffer.data(), size_t(size)) : std::string();
}

inline void PutU32(std::string& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

// A DDS file: the 128-byte header and the given data after it.
inline std::string MakeDDS(const char* fourCC, uint32_t width, uint32_t height, uint32_t mipMapCount,
                           const std::string& data) {
    std::string bytes(128, '\0');
    std::memcpy(&bytes[0], "DDS ", 4);
    PutU32(bytes, 4, 124);
    PutU32(bytes, 12, height);
    PutU32(bytes, 16, width);
    PutU32(bytes, 28, mipMapCount);
    PutU32(bytes, 76, 32);
    PutU32(bytes, 80, 4);  // pixel format has a FourCC
    if (fourCC) std::memcpy(&bytes[84], fourCC, 4);
    return bytes + data;
}

inline uint16_t Rgb565(uint8_t r, uint8_t g, uint8_t b) {
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// A DXT1 block of one opaque colour (channels that 5/6 bits hold exactly: 0 or 255).
inline std::string SolidDxt1Block(uint8_t r, uint8_t g, uint8_t b) {
    std::string block(8, '\0');
    const uint16_t colour = Rgb565(r, g, b);
    block[0] = char(colour & 0xFF);
    block[1] = char(colour >> 8);  // second colour 0 and all indices 0: every pixel is the first colour
    return block;
}

// A DXT5 block of one colour and one alpha.
inline std::string SolidDxt5Block(uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
    std::string block(8, '\0');
    block[0] = char(alpha);
    block[1] = char(alpha);
    return block + SolidDxt1Block(r, g, b);
}

inline std::string Repeat(const std::string& block, size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i) bytes += block;
    return bytes;
}

}  // namespace VE::Test
