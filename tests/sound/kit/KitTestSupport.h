/*
 * Serves named byte strings to the kit as files and records what it reports back. A test fills the
 * factory with Add before the kit asks for a name; each successful open yields a separate reader
 * with its own position. Stop events pile up in call order for the test to inspect.
 */
#pragma once
// What the kit's tests give it and take from it: files from memory through a factory, the
// sounds made at build time, and the stop events it delivers.

#include "sound/kit/Engine.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace VE::Test {

// A sound made at build time by sox and oggenc (tests/CMakeLists.txt lists them).
inline std::string SoundFixture(const std::string& name) {
    return ReadFileBytes(std::string(VE_SOUND_FIXTURES_DIR) + "/" + name);
}

class CBytesReader : public SoundKit::IFileReader {
public:
    CBytesReader(std::string name, std::string bytes) : m_name(std::move(name)), m_bytes(std::move(bytes)) {}

    int32_t read(void* buffer, int32_t count) override {
        // Clamped to what is left, so a short read marks the end: with 10 bytes and position 8,
        // asking for 5 gives 2, then 0. A negative count also gives 0.
        const int32_t n = std::max(0, std::min(count, getSize() - m_position));
        std::memcpy(buffer, m_bytes.data() + m_position, size_t(n));
        m_position += n;
        return n;
    }
    bool seek(int32_t position, bool relative) override {
        // Summed in 64 bits so a large relative step cannot overflow. The end itself is a valid
        // target; a refused seek leaves the position alone.
        const int64_t target = relative ? int64_t(m_position) + position : position;
        if (target < 0 || target > getSize()) return false;
        m_position = int32_t(target);
        return true;
    }
    int32_t getSize() override { return int32_t(m_bytes.size()); }
    int32_t getPos() override { return m_position; }
    const char* getFileName() override { return m_name.c_str(); }

private:
    std::string m_name;
    std::string m_bytes;
    int32_t m_position = 0;
};

class CBytesFactory : public SoundKit::IFileFactory {
public:
    void Add(const std::string& name, const std::string& bytes) { m_files[name] = bytes; }

    std::unique_ptr<SoundKit::IFileReader> createFileReader(const char* fileName) override {
        // Counted before the lookup, so failed opens count too.
        ++opens;
        const auto it = m_files.find(fileName);
        if (it == m_files.end()) return nullptr;
        // The reader gets copies, so a later Add under the same name doesn't affect it.
        return std::make_unique<CBytesReader>(it->first, it->second);
    }

    int opens = 0;

private:
    std::map<std::string, std::string> m_files;
};

class CStopEvents : public SoundKit::ISoundStopEventReceiver {
public:
    struct TEvent {
        // Address only: it doesn't keep the sound alive.
        SoundKit::CSound* sound;
        SoundKit::EStopEventCause cause;
        void* userData;
    };

    void OnSoundStopped(SoundKit::CSound& sound, SoundKit::EStopEventCause cause, void* userData) override {
        events.push_back({&sound, cause, userData});
    }

    std::vector<TEvent> events;
};

}  // namespace VE::Test
