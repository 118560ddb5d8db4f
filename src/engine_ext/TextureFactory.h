#pragma once
// Textures from images. A native DDS image is decoded here, level by level with libsquish,
// into 32-bit pixels before the driver sees it; every other image goes to the driver as is.

#include "engine_ext/NativeDDS.h"

#include <irrlicht.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VE {

// The largest side a picture may claim; larger claims are refused before any allocation.
constexpr uint32_t kMaxImageSide = 8192;

// Every level of a DDS file as ECF_A8R8G8B8 pixels (bytes blue, green, red, alpha), level 0
// first, tightly packed. Blocks the file does not hold stay transparent black.
struct TDecodedDDS {
    std::vector<irr::video::nativedds::TDDSLevel> levels;
    std::vector<uint8_t> pixels;
};

// Allocates the decoded levels. No result (and an error entry) for a zero or oversized
// dimension, a pixel format other than DXT1 to DXT5 or a file shorter than its first level;
// a file short of its later levels gives the blocks it holds and one error entry. Every
// entry names the file, and is said once for the run however often the file is decoded.
std::optional<TDecodedDDS> DecodeNativeDDS(const irr::video::nativedds::CNativeDDSImage& image,
                                           const std::string& name);

// Creates a texture in the driver's list under the name (the list holds the one reference,
// as with addTexture); null when the driver makes none or a DDS image does not decode.
irr::video::ITexture* CreateTextureFromImage(irr::video::IVideoDriver* driver, const irr::io::path& name,
                                             irr::video::IImage* image);

}  // namespace VE
