#pragma once
// DDS files (DXT1 to DXT5) as images that keep the whole file: the loader does not decode,
// the image is only a container for the bytes. Irrlicht's OpenGL driver takes no DXT data,
// so such an image becomes a texture through CreateTextureFromImage (TextureFactory.h), which
// decodes every level into 32-bit pixels first.

#include <irrlicht.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace irr::video::nativedds {

// The colour format every native image reports: the value after the floating-point formats,
// which no other image or texture uses.
constexpr ECOLOR_FORMAT kNativeDDSColorFormat = ECOLOR_FORMAT(10);
constexpr u32 kDDSHeaderSize = 128;

class CNativeDDSImage : public IImage {
public:
    // Takes the whole file; size is at least the header's 128 bytes.
    CNativeDDSImage(std::unique_ptr<u8[]> data, u32 size);

    void* lock() override { return m_data.get(); }
    void unlock() override {}
    const core::dimension2d<u32>& getDimension() const override { return m_dimension; }
    u32 getBitsPerPixel() const override { return 8 * getBytesPerPixel(); }
    u32 getBytesPerPixel() const override;
    u32 getImageDataSizeInBytes() const override { return m_size; }
    u32 getImageDataSizeInPixels() const override { return m_dimension.Width * m_dimension.Height; }
    SColor getPixel(u32, u32) const override { return SColor(0); }
    void setPixel(u32, u32, const SColor&, bool) override {}
    ECOLOR_FORMAT getColorFormat() const override { return kNativeDDSColorFormat; }
    u32 getRedMask() const override { return 0; }
    u32 getGreenMask() const override { return 0; }
    u32 getBlueMask() const override { return 0; }
    u32 getAlphaMask() const override { return 0; }
    u32 getPitch() const override;
    void copyToScaling(void*, u32, u32, ECOLOR_FORMAT, u32) override {}
    void copyToScaling(IImage*) override {}
    void copyTo(IImage*, const core::position2d<s32>&) override {}
    void copyTo(IImage*, const core::position2d<s32>&, const core::rect<s32>&, const core::rect<s32>*) override {}
    void copyToWithAlpha(IImage*, const core::position2d<s32>&, const core::rect<s32>&, const SColor&,
                         const core::rect<s32>*) override {}
    void copyToScalingBoxFilter(IImage*, s32, bool) override {}
    void fill(const SColor&) override {}

    const u8* Data() const { return m_data.get(); }
    u32 Size() const { return m_size; }
    // 0 for no pixel-format code, 1 to 5 for "DXT1" to "DXT5", 6 for any other code.
    u32 DxtKind() const { return m_dxtKind; }
    // The header's mip-map count as stored.
    u32 MipMapCount() const;

private:
    std::unique_ptr<u8[]> m_data;
    u32 m_size;
    u32 m_dxtKind;
    core::dimension2d<u32> m_dimension;
};

class CImageLoaderNativeDDS : public IImageLoader {
public:
    bool isALoadableFileExtension(const io::path& filename) const override;
    bool isALoadableFileFormat(io::IReadFile* file) const override;
    // Allocates the file's size and reads it whole; null for a file shorter than the header.
    IImage* loadImage(io::IReadFile* file) const override;
};

IImageLoader* createImageLoaderNativeDDS();

// One mip level as the file stores it: rows of 4 x 4 blocks, largest level first.
struct TDDSLevel {
    u32 width = 0, height = 0;          // pixels
    u32 blocksAcross = 0, blockRows = 0;
    u32 rowSize = 0;                    // bytes of one row of blocks
    uint64_t Bytes() const { return uint64_t(rowSize) * blockRows; }
};

// Bytes per 4 x 4 block: 8 for DXT1, 16 for DXT2 to DXT5, 0 for anything else.
u32 DDSBlockBytes(u32 dxtKind);
// The levels a file with this header holds: the mip-map count when above 1, else one level,
// but never more than the chain down to 1 x 1 (a larger count names levels no texture has).
std::vector<TDDSLevel> ComputeDDSLevels(u32 width, u32 height, u32 mipMapCount, u32 blockBytes);

}  // namespace irr::video::nativedds
