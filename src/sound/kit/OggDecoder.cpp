#include "sound/kit/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace VE::SoundKit {

namespace {

constexpr long kMinSampleRate = 1000;
constexpr long kMaxSampleRate = 192000;
// Samples of one read from libvorbisfile: a few packets' worth.
constexpr size_t kScratchSamples = 8192;
// A damaged stream answers holes; this many in a row end it.
constexpr int kMostHolesInARow = 16;
// Starting over this often within one Read ends the Read early, so a looped stream of a few
// samples cannot hold up the frame.
constexpr int kMostRestartsPerRead = 16;

}  // namespace

// libvorbisfile's position lives here, not in the reader: the reader can only rest on a byte
// of the content, while libvorbisfile also stands at the very end to learn the length. The
// reader is moved just before a read, which never starts at the end.
struct COggDecoder::TVorbis {
    OggVorbis_File file{};
    bool open = false;
    std::unique_ptr<IFileReader> reader;
    int64_t position = 0;
    int16_t scratch[kScratchSamples];

    ~TVorbis() {
        if (open) ov_clear(&file);
    }

    static size_t Read(void* buffer, size_t size, size_t count, void* source) {
        auto* self = static_cast<TVorbis*>(source);
        if (size == 0 || count == 0) return 0;
        const int64_t left = int64_t(self->reader->getSize()) - self->position;
        const int64_t wanted = std::min<int64_t>({int64_t(std::min<size_t>(count, INT32_MAX / size) * size), left, INT32_MAX});
        if (wanted <= 0) return 0;
        if (self->reader->getPos() != self->position && !self->reader->seek(int32_t(self->position), false)) return 0;
        const int32_t got = self->reader->read(buffer, int32_t(wanted));
        if (got <= 0) return 0;
        self->position += got;
        return size_t(got) / size;
    }

    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto* self = static_cast<TVorbis*>(source);
        const int64_t size = self->reader->getSize();
        int64_t base = 0;
        switch (whence) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = self->position; break;
        case SEEK_END: base = size; break;
        default: return -1;
        }
        // Within [0, size] without overflowing on hostile offsets.
        if (offset < -base || offset > size - base) return -1;
        self->position = base + offset;
        return 0;
    }

    static long Tell(void* source) { return long(static_cast<TVorbis*>(source)->position); }
};

COggDecoder::COggDecoder() = default;
COggDecoder::~COggDecoder() = default;

bool COggDecoder::Open(std::unique_ptr<IFileReader> reader) {
    m_vorbis.reset();
    m_atEnd = true;
    if (!reader) return false;
    auto vorbis = std::make_unique<TVorbis>();
    vorbis->reader = std::move(reader);
    const ov_callbacks callbacks{&TVorbis::Read, &TVorbis::Seek, nullptr, &TVorbis::Tell};
    // On failure libvorbisfile clears the file itself.
    if (ov_open_callbacks(vorbis.get(), &vorbis->file, nullptr, 0, callbacks) < 0) return false;
    vorbis->open = true;

    const vorbis_info* info = ov_info(&vorbis->file, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate < kMinSampleRate ||
        info->rate > kMaxSampleRate)
        return false;
    m_sampleRate = uint32_t(info->rate);
    const ogg_int64_t total = ov_pcm_total(&vorbis->file, -1);
    m_lengthFrames = total > 0 ? uint64_t(total) : 0;
    m_framesThisPass = 0;
    m_vorbis = std::move(vorbis);
    m_atEnd = false;
    return true;
}

// One read from libvorbisfile, converted: frames written, 0 at the end of the stream, below 0
// for a hole in a damaged stream.
long COggDecoder::ReadOnePacket(int16_t* out, size_t frames, float leftGain, float rightGain) {
    OggVorbis_File& file = m_vorbis->file;
    const vorbis_info* current = ov_info(&file, -1);
    const size_t channels = current && current->channels == 1 ? 1 : 2;
    const size_t samples = std::min(frames * channels, kScratchSamples);
    int link = 0;
    const long bytes = ov_read(&file, reinterpret_cast<char*>(m_vorbis->scratch), int(samples * 2), 0, 2, 1, &link);
    if (bytes <= 0) return bytes == OV_HOLE ? -1 : 0;

    // A chained stream may change its channels between links; what is read is read as the
    // link that gave it, and anything but mono or stereo ends the stream.
    const vorbis_info* info = ov_info(&file, link);
    if (!info || (info->channels != 1 && info->channels != 2)) return 0;
    const size_t linkChannels = size_t(info->channels);
    const size_t got = std::min(size_t(bytes) / (2 * linkChannels), frames);
    const int16_t* in = m_vorbis->scratch;
    if (linkChannels == 2 && leftGain == 1.0f && rightGain == 1.0f) {
        std::memcpy(out, in, got * 4);
    } else if (linkChannels == 2) {
        for (size_t i = 0; i < got; ++i) {
            out[2 * i] = int16_t(float(in[2 * i]) * leftGain);
            out[2 * i + 1] = int16_t(float(in[2 * i + 1]) * rightGain);
        }
    } else {
        for (size_t i = 0; i < got; ++i) {
            out[2 * i] = int16_t(float(in[i]) * leftGain);
            out[2 * i + 1] = int16_t(float(in[i]) * rightGain);
        }
    }
    return long(got);
}

size_t COggDecoder::Read(int16_t* out, size_t frames, bool loop, float leftGain, float rightGain) {
    size_t done = 0;
    int holes = 0;
    int restarts = 0;
    while (done < frames && !m_atEnd) {
        const long got = ReadOnePacket(out + 2 * done, frames - done, leftGain, rightGain);
        if (got > 0) {
            done += size_t(got);
            m_framesThisPass += uint64_t(got);
            holes = 0;
        } else if (got < 0) {
            if (++holes >= kMostHolesInARow) m_atEnd = true;
        } else if (loop && m_framesThisPass > 0) {
            if (ov_pcm_seek(&m_vorbis->file, 0) != 0) m_atEnd = true;
            m_framesThisPass = 0;
            if (++restarts >= kMostRestartsPerRead) break;
        } else {
            m_atEnd = true;
        }
    }
    if (m_atEnd) m_vorbis.reset();  // the stream's memory goes as soon as it is done
    return done;
}

}  // namespace VE::SoundKit
