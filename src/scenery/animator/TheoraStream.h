#pragma once
// The Theora stream of an Ogg file held in memory: the file is demultiplexed at once, the
// three header packets read and the decoder made; then packets are taken one by one and
// decoded into a YUV picture. Other logical streams (audio) are dropped.
//
// A file without a Theora stream, whose frame rate has a zero numerator or denominator, or
// whose pictures are empty or wider or higher than 4096, opens without a stream: it has no
// frames. Header errors are thrown as XVideoHeaderError.

#include <ogg/ogg.h>
#include <theora/theora.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace VE {

class XVideoHeaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CTheoraStream {
public:
    CTheoraStream();
    ~CTheoraStream();
    CTheoraStream(const CTheoraStream&) = delete;
    CTheoraStream& operator=(const CTheoraStream&) = delete;

    // Reads the headers and demultiplexes every page of the bytes (copied into the Ogg
    // layer), with a sound update step per page. Once per object.
    void Open(const uint8_t* bytes, size_t size);

    bool HasStream() const { return m_decoding; }
    // The picture size; 0 without a stream.
    uint32_t GetWidth() const { return m_decoding ? m_info.frame_width : 0; }
    uint32_t GetHeight() const { return m_decoding ? m_info.frame_height : 0; }
    // 1000 x denominator / numerator of the frame rate, in whole milliseconds.
    uint64_t GetFramePeriod() const;
    // Takes the next packet and hands it to the decoder; false once the stream has no more.
    bool DecodeNextPacket();
    // True once a packet with a picture was decoded.
    bool HasPicture() const { return m_hasPicture; }
    // The last decoded picture's planes; false on a decoder error or before the first picture.
    bool ReadPicture(yuv_buffer& picture);

private:
    // The pages after the first one: taken from the sync layer until it has none.
    void QueueRemainingPages();
    void ReadFirstPages();
    void ReadRemainingHeaders();
    void DropStream();

    ogg_sync_state m_sync{};
    ogg_stream_state m_stream{};
    theora_info m_info{};
    theora_comment m_comment{};
    theora_state m_decoder{};
    int m_headers = 0;      // 0 while no Theora stream is known, then 1 to 3
    bool m_decoding = false;  // the decoder is made
    bool m_hasPicture = false;
};

}  // namespace VE
