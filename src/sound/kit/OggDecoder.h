#pragma once
// Ogg Vorbis decoding with libvorbisfile, reading through a file reader of the kit, into
// interleaved 16-bit stereo. Used by one sound on the main thread.

#include "sound/kit/FileAccess.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace VE::SoundKit {

class COggDecoder {
public:
    COggDecoder();
    ~COggDecoder();
    COggDecoder(const COggDecoder&) = delete;
    COggDecoder& operator=(const COggDecoder&) = delete;

    // Takes the reader; false for content that is not an Ogg Vorbis stream of one or two
    // channels at a rate the output can take. Reads the stream's headers and its last page.
    bool Open(std::unique_ptr<IFileReader> reader);

    uint32_t GetSampleRate() const { return m_sampleRate; }
    // The frames the stream says it holds; a broken stream may claim more or fewer than it
    // decodes to. Nothing is allocated by this figure.
    uint64_t GetLengthFrames() const { return m_lengthFrames; }

    // Decodes up to `frames` stereo frames into `out` (two samples per frame), the left and
    // right channels scaled by the gains; a mono stream goes to both. With `loop` the stream
    // starts over at its end, unless a whole pass gave no frame. Fewer frames than asked
    // only at the end. Decoding work: about a millisecond per 25000 frames here.
    size_t Read(int16_t* out, size_t frames, bool loop, float leftGain, float rightGain);
    bool AtEnd() const { return m_atEnd; }

private:
    struct TVorbis;

    long ReadOnePacket(int16_t* out, size_t frames, float leftGain, float rightGain);

    std::unique_ptr<TVorbis> m_vorbis;
    uint32_t m_sampleRate = 0;
    uint64_t m_lengthFrames = 0;
    uint64_t m_framesThisPass = 0;
    bool m_atEnd = true;
};

}  // namespace VE::SoundKit
