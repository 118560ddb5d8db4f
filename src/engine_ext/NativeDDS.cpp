/*
 * Recognises DDS files, reads them whole into an image that looks only at a few header fields, and
 * works out how the mip levels are laid out in blocks. The loader checks the file's length before
 * it builds an image, because the constructor reads the header without a bounds check.
 * ComputeDDSLevels takes plain numbers rather than an image, so it also serves to ask how long a
 * full chain would be.
 */
#include "engine_ext/NativeDDS.h"

#include "platform/AsciiCase.h"

#include "core/AuthorNotices.h"
#include "core/LogWriter.h"

#include <algorithm>
#include <cstring>

namespace irr::video::nativedds {

namespace {

constexpr u32 kMagic = 0x20534444;  // "DDS "
constexpr u32 kHeaderStructSize = 124;

// Assembles the little-endian value byte by byte, so neither alignment nor the host's byte order
// matters. The caller must guarantee four bytes from the offset on.
u32 ReadU32(const u8* bytes, u32 offset) {
    return u32(bytes[offset]) | u32(bytes[offset + 1]) << 8 | u32(bytes[offset + 2]) << 16 |
           u32(bytes[offset + 3]) << 24;
}

// The digit is the code's last character and so its top byte: "DXT5" reads as 0x35545844 and gives
// 5.
u32 DxtKindOf(u32 fourCC) {
    if (fourCC == 0) return 0;
    for (u32 kind = 1; kind <= 5; ++kind)
        if (fourCC == (0x00545844u | u32('0' + kind) << 24)) return kind;  // "DXT" + digit
    return 6;
}

// Rounds up, since a partly covered block is stored whole: 5 pixels take 2 blocks, 1 pixel takes
// 1.
u32 BlocksFor(u32 pixels) { return pixels == 0 ? 0 : std::max<u32>(1, (pixels + 3) / 4); }

}  // namespace

// The header is read through m_data, not the moved-from parameter. This relies on m_data being
// declared first in the class, as members are initialised in declaration order.
CNativeDDSImage::CNativeDDSImage(std::unique_ptr<u8[]> data, u32 size)
    : m_data(std::move(data)), m_size(size),
      m_dxtKind(DxtKindOf(ReadU32(m_data.get(), 84))),
      m_dimension(ReadU32(m_data.get(), 16), ReadU32(m_data.get(), 12)) {}

u32 CNativeDDSImage::getBytesPerPixel() const {
    if (m_dxtKind == 0) return 4;
    return m_dxtKind == 1 ? 1 : 2;
}

u32 CNativeDDSImage::getPitch() const {
    // The pixel data after the header, spread over the rows; no wrap for files of 128..132 bytes.
    if (m_dimension.Height == 0 || m_size <= 132) return 0;
    return (m_size - 132) / m_dimension.Height;
}

u32 CNativeDDSImage::MipMapCount() const { return ReadU32(m_data.get(), 28); }

bool CImageLoaderNativeDDS::isALoadableFileExtension(const io::path& filename) const {
    const u32 size = filename.size();
    if (size < 4 || filename[size - 4] != '.') return false;
    return VE::Platform::ToLowerAscii(filename.c_str() + (size - 3)) == "dds";
}

bool CImageLoaderNativeDDS::isALoadableFileFormat(io::IReadFile* file) const {
    u8 header[132] = {};
    if (!file || file->read(header, sizeof(header)) < s32(kDDSHeaderSize)) return false;
    return ReadU32(header, 0) == kMagic && ReadU32(header, 4) == kHeaderStructSize;
}

IImage* CImageLoaderNativeDDS::loadImage(io::IReadFile* file) const {
    // Allocates the whole file; the image owns the bytes.
    if (!file) return nullptr;
    const long size = file->getSize();
    if (size < long(kDDSHeaderSize)) {
        VE::SayErrorOnce(std::string("DDS file shorter than its header: ") + file->getFileName().c_str());
        return nullptr;
    }
    std::unique_ptr<u8[]> data(new u8[size_t(size)]);
    // The format test reads from the same file and leaves its position past the header.
    file->seek(0);
    if (file->read(data.get(), u32(size)) != s32(size)) {
        VE::GetAppLog().BeginError() << "DDS file could not be read: " << file->getFileName().c_str();
        return nullptr;
    }
    return new CNativeDDSImage(std::move(data), u32(size));
}

IImageLoader* createImageLoaderNativeDDS() { return new CImageLoaderNativeDDS(); }

u32 DDSBlockBytes(u32 dxtKind) {
    if (dxtKind == 1) return 8;
    return dxtKind >= 2 && dxtKind <= 5 ? 16 : 0;
}

std::vector<TDDSLevel> ComputeDDSLevels(u32 width, u32 height, u32 mipMapCount, u32 blockBytes) {
    u32 chain = 1;
    // Counts the halvings of the larger side down to 1: 256 x 64 takes 8 and so has 9 levels.
    for (u32 side = std::max(width, height); side > 1; side /= 2) ++chain;
    const u32 count = std::min(mipMapCount > 1 ? mipMapCount : 1, chain);
    std::vector<TDDSLevel> levels;
    levels.reserve(count);
    u32 w = width, h = height;
    for (u32 i = 0; i < count; ++i) {
        TDDSLevel level;
        level.width = w;
        level.height = h;
        level.blocksAcross = BlocksFor(w);
        level.blockRows = BlocksFor(h);
        level.rowSize = level.blocksAcross * blockBytes;
        levels.push_back(level);
        // The shorter side stays at 1 while the longer one goes on halving: 8 x 2, 4 x 1, 2 x 1, 1
        // x 1.
        w = std::max<u32>(1, w / 2);
        h = std::max<u32>(1, h / 2);
    }
    return levels;
}

}  // namespace irr::video::nativedds
