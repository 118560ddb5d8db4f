#include "sound/kit/Sound.h"

#include "sound/kit/OggDecoder.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace VE::SoundKit {

namespace {

// Milliseconds of a frame count, without overflow for a header that claims ages.
uint32_t FramesToMs(uint64_t frames, uint32_t rate) {
    if (rate == 0) return 0;
    const uint64_t ms = frames / rate * 1000 + frames % rate * 1000 / rate;
    return uint32_t(std::min<uint64_t>(ms, UINT32_MAX));
}

// 4096 frames are 93 ms at 44.1 kHz: eight of them carry a sound through updates that come
// up to 700 ms apart (long loading steps) before it runs dry. A start queues two; each update
// tops up one (a frame at 60 Hz plays a fifth of one), or all when the queue runs low, so the
// decoding of many sounds started together spreads over the frames.
constexpr size_t kBufferFrames = 4096;
constexpr size_t kStartBuffers = 2;
constexpr size_t kBuffersPerUpdate = 1;

// One decoded buffer on its way to OpenAL, which copies it; the kit runs on one thread.
int16_t g_decoded[kBufferFrames * 2];

}  // namespace

CSound::CSound(std::unique_ptr<COggDecoder> decoder, bool loop, bool paused)
    : m_decoder(std::move(decoder)), m_loop(loop), m_paused(paused) {
    m_sampleRate = m_decoder->GetSampleRate();
    m_lengthFrames = m_decoder->GetLengthFrames();
}

CSound::~CSound() { Release(); }

bool CSound::Acquire(bool directChannels) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return false;
    ALuint buffers[kBufferCount] = {};
    alGenBuffers(ALsizei(kBufferCount), buffers);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        return false;
    }
    m_source = source;
    std::copy(buffers, buffers + kBufferCount, m_buffers);
    // A 2D sound: the decoded channels go straight to the speakers, untouched by distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    if (directChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(source, AL_GAIN, m_volume);
    return true;
}

void CSound::Release() {
    if (m_source == 0) return;
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
    alDeleteBuffers(ALsizei(kBufferCount), m_buffers);
    m_source = 0;
}

size_t CSound::QueuedBuffers() const {
    return size_t(std::count(std::begin(m_bufferQueued), std::end(m_bufferQueued), true));
}

void CSound::Refill(size_t most) {
    // Balance: the far side is turned down, the near side stays whole.
    const float left = std::min(1.0f, 1.0f - m_pan);
    const float right = std::min(1.0f, 1.0f + m_pan);
    for (size_t i = 0; i < kBufferCount && most > 0 && m_decoder && !m_decoder->AtEnd(); ++i) {
        if (m_bufferQueued[i]) continue;
        --most;
        const size_t frames = m_decoder->Read(g_decoded, kBufferFrames, m_loop, left, right);
        if (frames == 0) continue;
        alBufferData(m_buffers[i], AL_FORMAT_STEREO16, g_decoded, ALsizei(frames * 4), ALsizei(m_sampleRate));
        alSourceQueueBuffers(m_source, 1, &m_buffers[i]);
        m_bufferFrames[i] = frames;
        m_bufferQueued[i] = true;
    }
    if (m_decoder && m_decoder->AtEnd()) m_decoder.reset();
}

void CSound::Start() {
    m_started = true;
    Refill(kStartBuffers);
    alSourcePlay(m_source);
}

bool CSound::Service() {
    if (m_stopped) return true;
    if (!m_started || m_paused) return false;

    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        for (size_t i = 0; i < kBufferCount; ++i) {
            if (m_buffers[i] != buffer || !m_bufferQueued[i]) continue;
            m_bufferQueued[i] = false;
            m_framesUnqueued += m_bufferFrames[i];
        }
    }
    Refill(QueuedBuffers() < kStartBuffers ? kBufferCount : kBuffersPerUpdate);

    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return false;
    // Stopped with audio still queued means the updates came too late: play on.
    if (QueuedBuffers() > 0) {
        alSourcePlay(m_source);
        return false;
    }
    Halt(EStopEventCause::Finished);
    return true;
}

uint64_t CSound::PlayedFrames() const {
    if (m_stopped) return m_stoppedAt;
    uint64_t played = m_framesUnqueued;
    if (m_source != 0) {
        ALint offset = 0;
        alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
        played += uint64_t(std::max<ALint>(offset, 0));
    }
    return played;
}

void CSound::Halt(EStopEventCause cause) {
    if (m_stopped) return;
    m_stoppedAt = PlayedFrames();
    m_stopped = true;
    m_cause = cause;
    m_decoder.reset();
    Release();
}

void CSound::Notify() {
    if (m_notified) return;
    m_notified = true;
    ISoundStopEventReceiver* receiver = m_receiver;
    const std::shared_ptr<void> userData = std::move(m_userData);
    m_receiver = nullptr;
    if (receiver) receiver->OnSoundStopped(*this, m_cause, userData.get());
}

void CSound::Detach() {
    Halt(EStopEventCause::SourceRemoved);
    m_notified = true;
    m_receiver = nullptr;
    m_userData.reset();
}

void CSound::setVolume(float volume) {
    m_volume = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
    if (m_source != 0) alSourcef(m_source, AL_GAIN, m_volume);
}

void CSound::setPan(float pan) { m_pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f; }

void CSound::setIsPaused(bool paused) {
    if (m_stopped || paused == m_paused) return;
    m_paused = paused;
    if (!m_started) {
        if (!paused) Start();
    } else if (paused) {
        alSourcePause(m_source);
    } else {
        alSourcePlay(m_source);
    }
}

void CSound::stop() { Halt(EStopEventCause::StoppedByProgram); }

uint32_t CSound::getPlayPosition() const {
    uint64_t played = PlayedFrames();
    if (m_lengthFrames > 0) played = m_loop ? played % m_lengthFrames : std::min(played, m_lengthFrames);
    return FramesToMs(played, m_sampleRate);
}

uint32_t CSound::getPlayLength() const {
    return FramesToMs(m_lengthFrames, m_sampleRate);
}

void CSound::setSoundStopEventReceiver(ISoundStopEventReceiver* receiver, std::shared_ptr<void> userData) {
    if (m_notified) return;
    m_receiver = receiver;
    m_userData = std::move(userData);
}

}  // namespace VE::SoundKit
