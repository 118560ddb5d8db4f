// Reads the input as a video file the way the video animator does: the whole file handed to
// the Ogg layer and its Theora headers read, then a few packets decoded and each picture
// converted into a frame's bytes.

#include "scenery/animator/TheoraStream.h"
#include "scenery/animator/YuvConversion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    VE::CTheoraStream stream;
    try {
        stream.Open(bytes, size);
    } catch (const VE::XVideoHeaderError&) {
        return 0;
    }
    if (!stream.HasStream()) return 0;
    const uint32_t width = stream.GetWidth(), height = stream.GetHeight();
    std::vector<uint8_t> frame(size_t(width) * height * 4);
    for (int i = 0; i < 8 && stream.DecodeNextPacket(); ++i) {
        yuv_buffer picture;
        if (stream.ReadPicture(picture)) VE::ConvertYuvToBgra(picture, width, height, frame.data(), width * 4);
    }
    return 0;
}
