#pragma once
// One sound playing in the kit's engine, streamed: buffers of decoded audio are queued ahead
// and refilled by the engine's update, a few at a time. The engine holds every sound until its stop
// event has been delivered; the program may hold its own share longer (a stopped sound only
// answers its last state). Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace VE::SoundKit {

class COggDecoder;
class CSound;

enum class EStopEventCause { Finished, StoppedByProgram, SourceRemoved };

class ISoundStopEventReceiver {
public:
    virtual ~ISoundStopEventReceiver() = default;

    // Called once for every sound that stops, only from the engine's update, stopAllSounds
    // and removeAllSoundSources, never from inside the sound's own stop.
    virtual void OnSoundStopped(CSound& sound, EStopEventCause cause, void* userData) = 0;
};

class CSound {
public:
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // 0 is silent, 1 as recorded (a value that is no number: silent); applies at once.
    void setVolume(float volume);
    float getVolume() const { return m_volume; }
    // -1 left, 0 both sides, +1 right (no number: both sides). Reaches the audio decoded from then on: set it while
    // the sound is started paused and it applies from the first sample.
    void setPan(float pan);
    float getPan() const { return m_pan; }
    void setIsPaused(bool paused);
    // Silent at once; the stop event follows in the engine's next update.
    void stop();
    // Milliseconds into the track (within the track for a looped sound) and its length.
    uint32_t getPlayPosition() const;
    uint32_t getPlayLength() const;
    // The receiver of the sound's stop event; the sound keeps the user data until then.
    void setSoundStopEventReceiver(ISoundStopEventReceiver* receiver, std::shared_ptr<void> userData);

private:
    friend class CEngine;
    static constexpr size_t kBufferCount = 8;

    CSound(std::unique_ptr<COggDecoder> decoder, bool loop, bool paused);

    // The source and buffers in the engine's context; false when it has no source left.
    bool Acquire(bool directChannels);
    // Decodes into at most `most` buffers that are not queued and queues them (decoding work).
    void Refill(size_t most);
    size_t QueuedBuffers() const;
    void Start();
    // Keeps the stream going; true once the sound has stopped.
    bool Service();
    // Stops it now with that cause, unless it has stopped already.
    void Halt(EStopEventCause cause);
    // Delivers the stop event, once.
    void Notify();
    // The engine is going: silent and without a stop event.
    void Detach();
    uint64_t PlayedFrames() const;
    void Release();

    std::unique_ptr<COggDecoder> m_decoder;
    uint32_t m_sampleRate = 0;
    uint64_t m_lengthFrames = 0;
    bool m_loop = false;
    bool m_paused = false;
    bool m_started = false;
    bool m_stopped = false;
    bool m_notified = false;
    EStopEventCause m_cause = EStopEventCause::Finished;
    float m_volume = 1.0f;
    float m_pan = 0.0f;

    uint32_t m_source = 0;  // 0 when it holds none
    uint32_t m_buffers[kBufferCount] = {};
    size_t m_bufferFrames[kBufferCount] = {};
    bool m_bufferQueued[kBufferCount] = {};
    uint64_t m_framesUnqueued = 0;  // frames of the buffers played and taken back
    uint64_t m_stoppedAt = 0;       // frames played when it stopped

    ISoundStopEventReceiver* m_receiver = nullptr;
    std::shared_ptr<void> m_userData;
};

}  // namespace VE::SoundKit
