#pragma once
// Sound tests hear what was played through OpenAL Soft's wave-file writer: the constructor
// points OpenAL at it, this process's (before its first OpenAL call, so in a case that runs in a
// process of its own, support/OwnProcess.h) or a child's that is started with
// ChildEnvironment(), and once the player has closed its device the file holds
// every frame mixed since the device opened, silence included. 16-bit stereo at 44.1 kHz
// without dither or limiter, so samples come out as they went in.

#include "support/TempDir.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace VE::Test {

// Stereo frames as interleaved left and right samples.
struct TStereo {
    std::vector<int16_t> samples;

    size_t Frames() const { return samples.size() / 2; }
    int16_t Left(size_t frame) const { return samples[2 * frame]; }
    int16_t Right(size_t frame) const { return samples[2 * frame + 1]; }
};

// The first and one past the last frame where either channel reaches the threshold.
struct TSpan {
    size_t begin = 0, end = 0;

    size_t Frames() const { return end - begin; }
    double Ms() const { return double(Frames()) * 1000.0 / 44100.0; }
};

inline TSpan LoudSpan(const TStereo& audio, int threshold, size_t from = 0) {
    TSpan span;
    bool found = false;
    for (size_t i = from; i < audio.Frames(); ++i) {
        if (std::abs(audio.Left(i)) < threshold && std::abs(audio.Right(i)) < threshold) {
            if (found && i - span.end > 4410) break;  // 100 ms of quiet ends the span
            continue;
        }
        if (!found) span.begin = i;
        found = true;
        span.end = i + 1;
    }
    return span;
}

// The largest magnitude of one channel (0 left, 1 right) within the span.
inline int Peak(const TStereo& audio, const TSpan& span, int channel) {
    int peak = 0;
    for (size_t i = span.begin; i < span.end; ++i)
        peak = std::max(peak, std::abs(int(channel == 0 ? audio.Left(i) : audio.Right(i))));
    return peak;
}

// OpenAL Soft's null backend for a test in this process, unless a CWaveOutput already
// pointed it at a file.
inline void PlaySilentlyUnlessHeard() {
    if (!std::getenv("ALSOFT_CONF")) ::setenv("ALSOFT_DRIVERS", "null", 1);
}

// Whose OpenAL plays into the file.
enum class EWavePlayer { ThisProcess, Child };

class CWaveOutput {
public:
    explicit CWaveOutput(EWavePlayer player = EWavePlayer::ThisProcess) {
        m_dir.Write("alsoft.conf", "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\n"
                                   "frequency=44100\ndither=false\noutput-limiter=false\n"
                                   "[wave]\nfile=" + m_dir.File("out.wav") + "\n");
        if (player == EWavePlayer::Child) return;
        ::setenv("ALSOFT_CONF", m_dir.File("alsoft.conf").c_str(), 1);
        ::unsetenv("ALSOFT_DRIVERS");
    }

    // The variables that point a child's OpenAL at the file, over those it inherits.
    std::map<std::string, std::string> ChildEnvironment() const {
        return {{"ALSOFT_CONF", m_dir.File("alsoft.conf")}, {"ALSOFT_DRIVERS", "wave"}};
    }

    // What the device wrote; call it after the device has closed.
    TStereo Read() const {
        const std::string bytes = ReadFileBytes(m_dir.File("out.wav"));
        TStereo audio;
        for (size_t at = 12; at + 8 <= bytes.size();) {
            uint32_t size = 0;
            std::memcpy(&size, bytes.data() + at + 4, 4);
            if (bytes.compare(at, 4, "data") == 0) {
                const size_t length = std::min<size_t>(size, bytes.size() - at - 8) / 4 * 2;
                audio.samples.resize(length);
                std::memcpy(audio.samples.data(), bytes.data() + at + 8, length * 2);
                break;
            }
            at += 8 + size + (size & 1);
        }
        return audio;
    }

private:
    TempDir m_dir;
};

}  // namespace VE::Test
