/*
 * Checks CheckImageHeader, which returns an empty text for image data it accepts and a message for
 * data it refuses. Samples encodes one 64 x 32 picture as PNG, JPEG and BMP, and the table's rows
 * cut or overwrite copies of those bytes. The changed fields claim sizes, offsets or lengths that
 * the remaining data cannot back. Unknown formats pass, since the check judges just the formats it
 * recognises.
 */
#include "engine_ext/ImageHeaderCheck.h"
#include "support/ImageTestFixture.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace irr;
using namespace irr::video;
using namespace VE;
using namespace VE::Test;

namespace {

// Real files from the device's writers, then cut or changed.
struct Files {
    std::string png, jpg, bmp;
};

// The writers' device and application go once the files are made: none stays for later tests.
Files MakeFiles() {
    ImageTestFixture fixture;
    fixture.Start(EDT_NULL);
    IImage* image = SolidImage(fixture.driver, ECF_R8G8B8, 64, 32, SColor(255, 10, 200, 30));
    Files files{EncodeImage(fixture.device, image, "a.png"), EncodeImage(fixture.device, image, "a.jpg"),
                EncodeImage(fixture.device, image, "a.bmp")};
    image->drop();
    return files;
}

// Made on the first call and then shared, so the files are encoded once, and not before a row asks
// for them.
const Files& Samples() {
    static const Files files = MakeFiles();
    return files;
}

// Overwrites as many bytes as are given, so the file's length and later offsets stay the same. The
// bytes come in by value, which leaves the shared samples unchanged.
std::string Patched(std::string bytes, size_t offset, const std::string& with) {
    bytes.replace(offset, with.size(), with);
    return bytes;
}

// Offset of the JPEG frame header's height.
size_t JpegHeightOffset(const std::string& jpg) {
    // Starts after the two-byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame. From there the marker takes 2 bytes, the segment length 2 and the sample precision 1,
    // so the height is at i + 5. Gives 0 if there is no frame.
    for (size_t i = 2; i + 1 < jpg.size(); ++i)
        if (uint8_t(jpg[i]) == 0xFF && (uint8_t(jpg[i + 1]) == 0xC0 || uint8_t(jpg[i + 1]) == 0xC2)) return i + 5;
    return 0;
}

struct HeaderCase {
    const char* name;
    // A plain function pointer, so a row's lambda cannot capture; it runs inside the test, not
    // while the table is built.
    std::string (*bytes)();
    const char* problem;  // empty: accepted
};

class ImageHeaderCheckTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderCheckTest, RefusesClaimsTheDataCannotBack) {
    const std::string bytes = GetParam().bytes();
    ASSERT_FALSE(bytes.empty());
    const std::string problem = CheckImageHeader(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()));
    // Accepted data must give exactly an empty text; otherwise a part of the message is enough.
    if (*GetParam().problem == 0)
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

// PNG and JPEG numbers are big-endian, BMP ones little-endian. PNG width is at byte 16, so 00 00
// 20 00 there claims 8192. In a BMP, byte 10 holds the data offset, 18 the width, 22 the height,
// 28 the bits per pixel, 30 the compression and 34 the data size. E0 FF FF FF as height is -32,
// the mark of rows stored from the top down.
INSTANTIATE_TEST_SUITE_P(
    Files, ImageHeaderCheckTest,
    ::testing::Values(
        HeaderCase{"Png", [] { return Samples().png; }, ""},
        HeaderCase{"Jpeg", [] { return Samples().jpg; }, ""},
        HeaderCase{"Bmp", [] { return Samples().bmp; }, ""},
        HeaderCase{"UnknownData", [] { return std::string("plain text"); }, ""},
        HeaderCase{"PngCutShort", [] { return Samples().png.substr(0, Samples().png.size() - 20); }, "PNG data cut short"},
        HeaderCase{"PngHeaderOnly", [] { return Samples().png.substr(0, 20); }, "PNG header cut short"},
        HeaderCase{"PngLyingSize", [] { return Patched(Samples().png, 16, std::string("\0\0\x20\0\0\0\x20\0", 8)); },
                   "size 8192 x 8192 larger than its"},
        HeaderCase{"PngChunkPastTheEnd",
                   [] {
                       // A text chunk claiming about 2 GB before the image data.
                       const std::string& png = Samples().png;
                       // A chunk begins with its 4-byte length, ahead of the type name, so the
                       // insertion point is 4 bytes before "IDAT".
                       const size_t data = png.find("IDAT") - 4;
                       // The new chunk has a length, the type tEXt and 4 bytes of text. It starts
                       // at byte 33, as the message says: 8 bytes of signature plus 25 for the
                       // IHDR chunk.
                       return png.substr(0, data) + std::string("\x78\x2e\x6a\x25tEXtdate", 12) + png.substr(data);
                   },
                   "PNG chunk past the end at byte 33"},
        HeaderCase{"PngHugeSize", [] { return Patched(Samples().png, 16, std::string("\0\x01\0\0", 4)); }, "size 65536 x 32 not supported"},
        HeaderCase{"JpegCutShort", [] { return Samples().jpg.substr(0, Samples().jpg.size() / 2); }, "JPEG data cut short"},
        HeaderCase{"JpegLyingSize",
                   [] { return Patched(Samples().jpg, JpegHeightOffset(Samples().jpg), std::string("\x1f\xff\x1f\xff", 4)); },
                   "size 8191 x 8191 larger than its"},
        HeaderCase{"JpegSegmentPastTheEnd",
                   [] {
                       const std::string& jpg = Samples().jpg;
                       // FF DA starts the scan; the segment must go before it, where the reader
                       // still steps from header to header.
                       const size_t scan = jpg.find("\xFF\xDA");
                       // The length EF FE claims 61438 bytes, more than the rest of this small
                       // file holds.
                       return jpg.substr(0, scan) + std::string("\xFF\xEB\xEF\xFE", 4) + jpg.substr(scan);
                   },
                   "JPEG segment past the end"},
        HeaderCase{"JpegWithoutFrame", [] { return std::string("\xFF\xD8\xFF\xD9", 4); }, "JPEG has no frame header"},
        HeaderCase{"BmpTopDown", [] { return Patched(Samples().bmp, 22, std::string("\xE0\xFF\xFF\xFF", 4)); }, "BMP size not supported"},
        HeaderCase{"BmpLyingSize", [] { return Patched(Samples().bmp, 18, std::string("\0\x20\0\0\0\x20\0\0", 8)); },
                   "larger than its"},
        HeaderCase{"BmpHeaderCutShort", [] { return Samples().bmp.substr(0, 40); }, "BMP header cut short"},
        HeaderCase{"BmpRunLength", [] { return Patched(Samples().bmp, 30, std::string("\x01\0\0\0", 4)); },
                   "BMP compression not supported"},
        HeaderCase{"BmpLastRowShortByOneByte",
                   [] {
                       const std::string& bmp = Samples().bmp;
                       // A data size of 0 is allowed in an uncompressed BMP, so the single missing
                       // byte can only be found by working out the size from the picture's
                       // dimensions.
                       return Patched(bmp.substr(0, bmp.size() - 1), 34, std::string("\0\0\0\0", 4));
                   },
                   "BMP pixel data size does not fit its file and picture"},
        HeaderCase{"Bmp16BitOddWidth",
                   [] { return Patched(Patched(Samples().bmp, 18, std::string("\x05\0\0\0", 4)), 28, std::string("\x10\0", 2)); },
                   "BMP of 16 bits per pixel and odd width not supported"},
        HeaderCase{"Bmp16BitEvenWidth", [] { return Patched(Samples().bmp, 28, std::string("\x10\0", 2)); }, ""},
        HeaderCase{"BmpDataOffsetInHeader", [] { return Patched(Samples().bmp, 10, std::string("\0\0\0\0", 4)); },
                   "BMP pixel data offset outside the file"},
        HeaderCase{"BmpDataOffsetPastEnd", [] { return Patched(Samples().bmp, 10, std::string("\0\0\0\x01", 4)); },
                   "BMP pixel data offset outside the file"},
        HeaderCase{"BmpPaletteShort", [] { return Patched(Samples().bmp, 28, std::string("\x08\0", 2)); },
                   "BMP palette shorter than its pixels can index"},
        HeaderCase{"BmpDataSizeHuge", [] { return Patched(Samples().bmp, 34, std::string("\xff\xff\xff\x7f", 4)); },
                   "BMP pixel data size does not fit its file and picture"},
        HeaderCase{"BmpDataSizeShort", [] { return Patched(Samples().bmp, 34, std::string("\x04\0\0\0", 4)); },
                   "BMP pixel data size does not fit its file and picture"}),
    VE::Test::RowName());

}  // namespace
