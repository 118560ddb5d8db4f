#include "engine_ext/ImageHeaderCheck.h"

#include "engine_ext/TextureFactory.h"

#include <cstring>

namespace VE {

namespace {

// Upper bounds of pixels per byte of file for each kind, above any real picture: deflate
// expands at most 1032 times and a byte holds up to 8 one-bit pixels; a JPEG spends at least
// one bit on every 8 x 8 block; a run-length BMP codes at most 255 pixels in two bytes.
constexpr uint64_t kPngPixelsPerByte = 1032 * 8;
constexpr uint64_t kJpegPixelsPerByte = 64 * 8;
constexpr uint64_t kBmpPixelsPerByte = 128;

uint32_t BigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t BigEndian16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t LittleEndian32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

std::string CheckSize(uint64_t width, uint64_t height, uint32_t size, uint64_t pixelsPerByte) {
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
        return "size " + std::to_string(width) + " x " + std::to_string(height) + " not supported";
    if (width * height > uint64_t(size) * pixelsPerByte)
        return "size " + std::to_string(width) + " x " + std::to_string(height) + " larger than its " +
               std::to_string(size) + " bytes can hold";
    return {};
}

// libpng allocates an ancillary chunk's whole stated length before it reads the chunk, so
// every chunk up to IEND must lie inside the data.
std::string CheckPng(const uint8_t* data, uint32_t size) {
    if (size < 33 || std::memcmp(data + 12, "IHDR", 4) != 0) return "PNG header cut short";
    if (size < 45 || std::memcmp(data + size - 8, "IEND", 4) != 0) return "PNG data cut short";
    if (std::string problem = CheckSize(BigEndian32(data + 16), BigEndian32(data + 20), size, kPngPixelsPerByte);
        !problem.empty())
        return problem;
    constexpr uint64_t kChunkFrame = 12;  // length, type and CRC
    for (uint64_t pos = 8; std::memcmp(data + pos + 4, "IEND", 4) != 0;) {
        const uint64_t next = pos + kChunkFrame + BigEndian32(data + pos);
        if (next + kChunkFrame > size) return "PNG chunk past the end at byte " + std::to_string(pos);
        pos = next;
    }
    return {};
}

// The engine's JPEG source skips a segment by its length without a bound and feeds the
// decoder nothing past the end, so every segment must lie inside the data: the walk checks
// them all up to the end marker, stepping over the coded data after each scan header.
std::string CheckJpeg(const uint8_t* data, uint32_t size) {
    uint32_t end = size;
    while (end > 2 && data[end - 1] == 0) --end;  // padding after the end marker
    if (end < 4 || data[end - 2] != 0xFF || data[end - 1] != 0xD9) return "JPEG data cut short";
    std::string frameProblem = "JPEG has no frame header";
    for (uint32_t pos = 2; pos + 2 <= end;) {
        if (data[pos] != 0xFF) return "JPEG marker expected at byte " + std::to_string(pos);
        const uint8_t marker = data[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0xD9) return frameProblem;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            pos += 2;
            continue;
        }
        if (pos + 4 > end) return "JPEG segment cut short at byte " + std::to_string(pos);
        const uint32_t length = BigEndian16(data + pos + 2);
        if (length < 2 || uint64_t(pos) + 2 + length > end) return "JPEG segment past the end at byte " + std::to_string(pos);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8) return "JPEG frame header cut short";
            frameProblem = CheckSize(BigEndian16(data + pos + 7), BigEndian16(data + pos + 5), size, kJpegPixelsPerByte);
            if (!frameProblem.empty()) return frameProblem;
        }
        pos += 2 + length;
        if (marker != 0xDA) continue;
        // Coded data: 0xFF is followed by 0 (a stuffed byte) or a restart marker inside it.
        while (pos + 1 < end && !(data[pos] == 0xFF && data[pos + 1] != 0 && (data[pos + 1] < 0xD0 || data[pos + 1] > 0xD7)))
            ++pos;
    }
    return "JPEG data cut short";
}

uint32_t LittleEndian16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

// The engine's BMP decoder trusts its 54-byte header: it sizes the palette by the data
// offset, reads the header's data size whole, converts width x height pixels from it and
// looks every 4- or 8-bit pixel up in the palette without a bound.
std::string CheckBmp(const uint8_t* data, uint32_t size) {
    constexpr uint32_t kHeaderSize = 54;
    if (size < kHeaderSize) return "BMP header cut short";
    const int32_t width = int32_t(LittleEndian32(data + 18));
    const int32_t height = int32_t(LittleEndian32(data + 22));
    if (width <= 0 || height <= 0) return "BMP size not supported";  // the decoder reads bottom-up pictures only
    if (std::string problem = CheckSize(uint64_t(width), uint64_t(height), size, kBmpPixelsPerByte); !problem.empty())
        return problem;
    const uint32_t bitsPerPixel = LittleEndian16(data + 28);
    if (LittleEndian32(data + 30) != 0) return "BMP compression not supported";  // its run-length decoders are unbounded
    // Its 16-bit conversion steps over twice a row's padding: rows of odd width come out
    // skewed and the last ones are read past the pixel data.
    if (bitsPerPixel == 16 && width % 2 == 1) return "BMP of 16 bits per pixel and odd width not supported";
    const uint32_t dataOffset = LittleEndian32(data + 10);
    if (dataOffset < kHeaderSize || dataOffset > size) return "BMP pixel data offset outside the file";
    if ((bitsPerPixel == 4 || bitsPerPixel == 8) && (dataOffset - kHeaderSize) / 4 < (1u << bitsPerPixel))
        return "BMP palette shorter than its pixels can index";
    const uint64_t held = size - dataOffset;
    const uint64_t declared = LittleEndian32(data + 34) ? LittleEndian32(data + 34) : held;
    const uint64_t rowBytes = (uint64_t(width) * bitsPerPixel + 7) / 8;
    // Rows lie four-byte aligned; the last one is read up to its last pixel.
    const uint64_t rowStride = (rowBytes + 3) / 4 * 4;
    if (declared > held || declared < rowStride * (uint64_t(height) - 1) + rowBytes)
        return "BMP pixel data size does not fit its file and picture";
    return {};
}

}  // namespace

std::string CheckImageHeader(const uint8_t* data, uint32_t size) {
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return CheckPng(data, size);
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return CheckJpeg(data, size);
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return CheckBmp(data, size);
    return {};
}

}  // namespace VE
