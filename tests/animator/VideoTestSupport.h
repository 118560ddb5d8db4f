#pragma once
// The test videos made at build time, and Ogg files changed page by page.

#include "support/TempDir.h"

#include <ogg/ogg.h>

#include <cstring>
#include <functional>
#include <string>

namespace VE::Test {

// A red left half and a blue right half, 64 x 32, five frames: at 25 frames per second,
// at 30000/1001, and at 25 with a Vorbis track.
inline std::string VideoFixture(const std::string& name) {
    return ReadFileBytes(std::string(VE_VIDEO_FIXTURES_DIR) + "/" + name + ".ogv");
}

// The file with the body of its page number `index` (from 0) changed, the page's checksum
// made right again.
inline std::string ChangePage(const std::string& file, int index, const std::function<void(unsigned char*)>& change) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(file.size()));
    std::memcpy(buffer, file.data(), file.size());
    ogg_sync_wrote(&sync, long(file.size()));
    std::string out;
    ogg_page page;
    for (int n = 0; ogg_sync_pageout(&sync, &page) == 1; ++n) {
        if (n == index) {
            change(page.body);
            ogg_page_checksum_set(&page);
        }
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    }
    ogg_sync_clear(&sync);
    return out;
}

// The frame rate's numerator and denominator in the identification header (first page).
inline std::string WithFrameRate(const std::string& file, uint32_t numerator, uint32_t denominator) {
    return ChangePage(file, 0, [&](unsigned char* body) {
        constexpr size_t kNumerator = 22;  // after the signature, version, sizes and offsets
        for (int i = 0; i < 4; ++i) {
            body[kNumerator + size_t(i)] = uint8_t(numerator >> (24 - 8 * i));
            body[kNumerator + 4 + size_t(i)] = uint8_t(denominator >> (24 - 8 * i));
        }
    });
}

}  // namespace VE::Test
