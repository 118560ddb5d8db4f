/*
 * Turns an image into a driver texture, decoding native DDS data on the CPU first. DecodeNativeDDS
 * tests the header's claims (dimensions, pixel format, bytes of the first level) before it
 * allocates the pixels, then walks the file and the output buffer in step, one level after
 * another. CreateTextureFromImage lets the driver read straight from that buffer, which therefore
 * has to live until the texture is made.
 */
#include "engine_ext/TextureFactory.h"

#include "core/AuthorNotices.h"

#include <squish.h>

#include <algorithm>

namespace VE {

using namespace irr;
using namespace irr::video;
using nativedds::CNativeDDSImage;
using nativedds::TDDSLevel;

namespace {

// Meaningful for kinds 1 to 5 only. DecodeNativeDDS turns the kinds 0 and 6 away beforehand, as
// their block size is 0.
int SquishFlags(uint32_t dxtKind) {
    if (dxtKind == 1) return squish::kDxt1;
    return dxtKind <= 3 ? squish::kDxt3 : squish::kDxt5;  // DXT2 and DXT4 store their blocks as DXT3 and DXT5
}

// A power of two shares no bit with its predecessor: 8 & 7 is 0, but 6 & 5 is 4. Zero would pass
// that test and is excluded separately.
bool IsPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

// Decodes the blocks of one level that lie within the file; false when some were missing.
bool DecodeLevel(const TDDSLevel& level, const uint8_t* source, uint64_t available, uint32_t blockBytes,
                 int flags, uint8_t* target) {
    bool complete = true;
    uint8_t rgba[16 * 4];
    for (uint32_t by = 0; by < level.blockRows; ++by) {
        for (uint32_t bx = 0; bx < level.blocksAcross; ++bx) {
            const uint64_t offset = uint64_t(by) * level.rowSize + uint64_t(bx) * blockBytes;
            // Decompress reads a whole block, so one that is cut off counts as missing too. Its
            // pixels are not written and keep the zeros the caller filled the buffer with.
            if (offset + blockBytes > available) {
                complete = false;
                continue;
            }
            squish::Decompress(rgba, source + offset, flags);
            for (uint32_t py = 0; py < 4; ++py) {
                const uint32_t y = by * 4 + py;
                // A block always decodes to 4 x 4 pixels, even at the edge of a smaller level. A 2
                // x 2 level has one block, of which 4 pixels are kept; without the two breaks the
                // rest would spill into other rows or past the level.
                if (y >= level.height) break;
                for (uint32_t px = 0; px < 4; ++px) {
                    const uint32_t x = bx * 4 + px;
                    if (x >= level.width) break;
                    const uint8_t* in = rgba + (py * 4 + px) * 4;
                    uint8_t* out = target + (uint64_t(y) * level.width + x) * 4;
                    // libsquish delivers red, green, blue, alpha, while the target's byte order is
                    // blue, green, red, alpha, so red and blue change places.
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                    out[3] = in[3];
                }
            }
        }
    }
    return complete;
}

}  // namespace

std::optional<TDecodedDDS> DecodeNativeDDS(const CNativeDDSImage& image, const std::string& name) {
    const core::dimension2d<u32> size = image.getDimension();
    // The side limit also bounds the memory: 8192 x 8192 pixels of 4 bytes are 256 MiB for level
    // 0.
    if (size.Width == 0 || size.Height == 0 || size.Width > kMaxImageSide || size.Height > kMaxImageSide) {
        SayErrorOnce("DDS texture size " + std::to_string(size.Width) + " x " + std::to_string(size.Height) +
                     " not supported: " + name);
        return std::nullopt;
    }
    const uint32_t blockBytes = nativedds::DDSBlockBytes(image.DxtKind());
    if (blockBytes == 0) {
        SayErrorOnce("DDS pixel format is not DXT1 to DXT5, no texture: " + name);
        return std::nullopt;
    }
    TDecodedDDS decoded;
    decoded.levels = nativedds::ComputeDDSLevels(size.Width, size.Height, image.MipMapCount(), blockBytes);
    // The pixels are allocated from the header's size: the file must back at least the first
    // level, so a few bytes cannot claim hundreds of megabytes.
    uint64_t available = image.Size() - nativedds::kDDSHeaderSize;
    // There is at least one level, so front() is valid here. For 256 x 256 in DXT1 it needs 64 x
    // 64 blocks of 8 bytes, 32768 in all.
    if (available < decoded.levels.front().Bytes()) {
        SayErrorOnce("DDS file shorter than its first level (" + std::to_string(available) + " of " +
                     std::to_string(decoded.levels.front().Bytes()) + " bytes), no texture: " + name);
        return std::nullopt;
    }
    uint64_t total = 0;
    for (const TDDSLevel& level : decoded.levels) total += uint64_t(level.width) * level.height * 4;
    decoded.pixels.assign(size_t(total), 0);

    const uint8_t* source = image.Data() + nativedds::kDDSHeaderSize;
    uint64_t claimed = 0;
    uint8_t* target = decoded.pixels.data();
    bool complete = true;
    for (const TDDSLevel& level : decoded.levels) {
        complete &= DecodeLevel(level, source, available, blockBytes, SquishFlags(image.DxtKind()), target);
        // Capped so that source never passes the file's end and available never wraps below zero.
        // With 40 bytes left for a level of 64, used is 40 and the levels after it find 0. The
        // target still advances by the full level, which keeps each level at its place in the
        // buffer.
        const uint64_t used = std::min(available, level.Bytes());
        source += used;
        available -= used;
        claimed += level.Bytes();
        target += uint64_t(level.width) * level.height * 4;
    }
    if (!complete) {
        SayErrorOnce("DDS file shorter than its levels (" +
                     std::to_string(uint64_t(image.Size() - nativedds::kDDSHeaderSize)) + " of " +
                     std::to_string(claimed) + " bytes), filled what it holds: " + name);
    }
    return decoded;
}

ITexture* CreateTextureFromImage(IVideoDriver* driver, const io::path& name, IImage* image) {
    // Allocates the texture (and, for DDS, the decoded levels for the time of the upload).
    if (!driver || !image) return nullptr;
    auto* native = dynamic_cast<CNativeDDSImage*>(image);
    if (!native) return driver->addTexture(name, image);

    std::optional<TDecodedDDS> decoded = DecodeNativeDDS(*native, name.c_str());
    if (!decoded) return nullptr;
    const TDDSLevel& top = decoded->levels.front();
    // The last two arguments make the image use the decoded pixels in place and not delete them,
    // so decoded must outlive level0.
    IImage* level0 = driver->createImageFromData(ECF_A8R8G8B8, core::dimension2d<u32>(top.width, top.height),
                                                 decoded->pixels.data(), true, false);
    // The driver takes prepared levels only as a whole chain down to 1 x 1 of a picture it
    // does not resize; otherwise it makes its own.
    const uint32_t chain = uint32_t(nativedds::ComputeDDSLevels(top.width, top.height, ~0u, 1).size());
    void* mipmaps = nullptr;
    // A 256 x 256 picture needs all 9 levels; with 5 in the file, mipmaps stays null. A 1 x 1
    // picture has a chain of 1 and nothing behind level 0 to point at.
    if (decoded->levels.size() == chain && chain > 1 && IsPowerOfTwo(top.width) && IsPowerOfTwo(top.height))
        mipmaps = decoded->pixels.data() + uint64_t(top.width) * top.height * 4;
    ITexture* texture = driver->addTexture(name, level0, mipmaps);
    // Gives up the reference that creating the image returned. The texture is not dropped, since
    // the driver's list holds its reference.
    level0->drop();
    return texture;
}

}  // namespace VE
