/*
 * Passes an Ogg file from memory through libogg to libtheora, leaving the video packets queued to
 * be decoded one at a time. Open finds the Theora stream among the starting pages, reads its
 * headers, makes the decoder and queues the other pages; after that DecodeNextPacket feeds the
 * decoder and ReadPicture fetches the result. Clean-up goes by two members: m_headers above 0
 * means that the stream state is live, m_decoding that the decoder is.
 */
#include "scenery/animator/TheoraStream.h"

#include "interfaces/Services.h"

#include <cstring>

namespace VE {

namespace {

constexpr int kHeaderCount = 3;
// The largest picture side played: larger textures are beyond what drivers offer.
constexpr uint32_t kMaxFrameSide = 4096;

}  // namespace

CTheoraStream::CTheoraStream() {
    ogg_sync_init(&m_sync);
    theora_comment_init(&m_comment);
    theora_info_init(&m_info);
}

CTheoraStream::~CTheoraStream() {
    if (m_headers > 0) ogg_stream_clear(&m_stream);
    if (m_decoding) theora_clear(&m_decoder);
    theora_comment_clear(&m_comment);
    theora_info_clear(&m_info);
    ogg_sync_clear(&m_sync);
}

void CTheoraStream::Open(const uint8_t* bytes, size_t size) {
    // With no bytes the sync layer stays empty: no page is found, no header counted, and the
    // stream is dropped below without an exception.
    if (size > 0) {
        char* buffer = ogg_sync_buffer(&m_sync, long(size));
        if (!buffer) return;
        std::memcpy(buffer, bytes, size);
        ogg_sync_wrote(&m_sync, long(size));
    }
    ReadFirstPages();
    ReadRemainingHeaders();
    if (m_headers < kHeaderCount) {
        DropStream();
        return;
    }
    // Without a frame rate there is no frame period, without a size no picture: such a
    // video has no frames; nor has one whose pictures no texture could hold.
    if (m_info.fps_numerator == 0 || m_info.fps_denominator == 0 || m_info.frame_width == 0 ||
        m_info.frame_height == 0 || m_info.frame_width > kMaxFrameSide || m_info.frame_height > kMaxFrameSide ||
        theora_decode_init(&m_decoder, &m_info) != 0) {
        DropStream();
        return;
    }
    m_decoding = true;
    QueueRemainingPages();
}

// In an Ogg file the starting pages of all logical streams come before any other page, so the
// search ends at the first page that is not one. That page is already out of the sync layer and
// must be handed on here, or its data would be lost.
void CTheoraStream::ReadFirstPages() {
    ogg_page page;
    for (;;) {
        const int found = ogg_sync_pageout(&m_sync, &page);
        if (found == 0) return;
        if (found < 0) continue;  // bytes skipped up to the next page
        UpdateSound();
        if (!ogg_page_bos(&page)) {
            if (m_headers > 0) ogg_stream_pagein(&m_stream, &page);
            return;
        }
        // Each starting page is tried in a stream state of its own, since only its first packet
        // tells whether it is Theora.
        ogg_stream_state candidate;
        ogg_stream_init(&candidate, ogg_page_serialno(&page));
        ogg_stream_pagein(&candidate, &page);
        ogg_packet packet;
        if (m_headers == 0 && ogg_stream_packetout(&candidate, &packet) == 1 &&
            theora_decode_header(&m_info, &m_comment, &packet) >= 0) {
            // The copy takes over the buffers the candidate points to, so the candidate must not
            // be cleared on this path.
            std::memcpy(&m_stream, &candidate, sizeof candidate);
            m_headers = 1;
        } else {
            ogg_stream_clear(&candidate);
        }
    }
}

// Uses up the packets already queued before it takes another page, as a header can span several
// pages and a page can hold several packets.
void CTheoraStream::ReadRemainingHeaders() {
    ogg_packet packet;
    while (m_headers > 0 && m_headers < kHeaderCount) {
        int taken;
        while (m_headers < kHeaderCount && (taken = ogg_stream_packetout(&m_stream, &packet)) != 0) {
            // When this throws, m_headers still counts the stream, so the destructor clears it.
            if (taken < 0) throw XVideoHeaderError("Parsing Theora stream headers - corrupt stream? #1");
            if (theora_decode_header(&m_info, &m_comment, &packet) != 0)
                throw XVideoHeaderError("Parsing Theora stream headers - corrupt stream? #2");
            ++m_headers;
            UpdateSound();
        }
        if (m_headers == kHeaderCount) return;
        ogg_page page;
        int found;
        while ((found = ogg_sync_pageout(&m_sync, &page)) < 0) {
        }
        if (found == 0) throw XVideoHeaderError("End of file while searching for codec headers");
        ogg_stream_pagein(&m_stream, &page);
    }
}

void CTheoraStream::QueueRemainingPages() {
    ogg_page page;
    int found;
    while ((found = ogg_sync_pageout(&m_sync, &page)) != 0) {
        if (found < 0) continue;
        // Pages of other streams are refused here by their serial number, which is how audio drops
        // out.
        ogg_stream_pagein(&m_stream, &page);
        UpdateSound();
    }
}

void CTheoraStream::DropStream() {
    if (m_decoding) theora_clear(&m_decoder);
    if (m_headers > 0) ogg_stream_clear(&m_stream);
    // Both are reset so that the destructor does not clear the same states again.
    m_decoding = false;
    m_headers = 0;
}

uint64_t CTheoraStream::GetFramePeriod() const {
    if (!m_decoding) return 0;
    // The 64-bit factor keeps the product from overflowing, and Open has refused a zero numerator.
    // A rate of 30000/1001 gives 33 ms.
    return 1000ull * m_info.fps_denominator / m_info.fps_numerator;
}

bool CTheoraStream::DecodeNextPacket() {
    if (!m_decoding) return false;
    ogg_packet packet;
    int taken;
    while ((taken = ogg_stream_packetout(&m_stream, &packet)) < 0) {
        // a gap in the stream: the next packet follows it
    }
    if (taken == 0) return false;
    // An empty packet repeats the picture before it; before the first real one there is none.
    if (theora_decode_packetin(&m_decoder, &packet) == 0 && packet.bytes > 0) m_hasPicture = true;
    // A packet the decoder refused counts as taken too, so the caller simply goes on to the next.
    return true;
}

bool CTheoraStream::ReadPicture(yuv_buffer& picture) {
    return m_decoding && m_hasPicture && theora_decode_YUVout(&m_decoder, &picture) == 0;
}

}  // namespace VE
