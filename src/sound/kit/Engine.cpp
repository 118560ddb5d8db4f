/*
 * Opens the OpenAL device, starts sounds on it and carries them through to their stop events. A
 * sound that play2D has started joins m_sounds, is serviced by each update, and leaves the list
 * before its event goes out, so a receiver may call back into the engine. The null driver leaves
 * the engine without a context, which makes play2D fail.
 */
#include "sound/kit/Engine.h"

#include "sound/kit/OggDecoder.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstring>

namespace VE::SoundKit {

namespace {

// A list of NUL-terminated names ended by an empty one, as ALC hands out device lists.
std::vector<std::string> SplitNameList(const ALCchar* names) {
    std::vector<std::string> list;
    // Each step passes a name and its NUL: "A\0B\0\0" gives A and B, and a null pointer gives an
    // empty list.
    for (; names && *names; names += std::strlen(names) + 1) list.emplace_back(names);
    return list;
}

ALCenum AllDevicesQuery() {
    return alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER;
}

}  // namespace

std::string CSoundDeviceList::getDeviceDescription(int index) const {
    return index >= 0 && index < getDeviceCount() ? m_descriptions[size_t(index)] : std::string();
}

CSoundDeviceList createSoundDeviceList() {
    CSoundDeviceList list;
    list.m_descriptions = SplitNameList(alcGetString(nullptr, AllDevicesQuery()));
    return list;
}

std::unique_ptr<CEngine> createIrrKlangDevice(EDriver driver) {
    std::unique_ptr<CEngine> engine(new CEngine);
    if (driver == EDriver::Null) {
        engine->m_driverName = "NULL";
        return engine;
    }
    engine->m_device = alcOpenDevice(nullptr);
    if (!engine->m_device) return nullptr;
    engine->m_context = alcCreateContext(engine->m_device, nullptr);
    // Returning early destroys the engine, and its destructor frees whatever was opened by then.
    if (!engine->m_context || !alcMakeContextCurrent(engine->m_context)) return nullptr;
    // Asked only now because the query is answered for the current context.
    engine->m_directChannels = alIsExtensionPresent("AL_SOFT_direct_channels");
    // Asked of an open device, the query answers that device's one name, not a list.
    const ALCchar* name = alcGetString(engine->m_device, AllDevicesQuery());
    engine->m_driverName = std::string("OpenAL Soft (") + (name && *name ? name : "default device") + ")";
    return engine;
}

CEngine::~CEngine() {
    // A caller's share can keep a sound alive after the engine, so its source and buffers are
    // released here while the context still exists.
    for (const std::shared_ptr<CSound>& sound : m_sounds) sound->Detach();
    m_sounds.clear();
    if (m_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }
    if (m_device) alcCloseDevice(m_device);
}

bool CEngine::addSoundSourceFromFile(const std::string& fileName) { return m_sources.insert(fileName).second; }

std::shared_ptr<CSound> CEngine::play2D(const std::string& fileName, bool loop, bool startPaused) {
    if (!m_context || !m_factory) return nullptr;
    m_sources.insert(fileName);
    auto decoder = std::make_unique<COggDecoder>();
    if (!decoder->Open(m_factory->createFileReader(fileName.c_str()))) return nullptr;
    std::shared_ptr<CSound> sound(new CSound(std::move(decoder), loop, startPaused));
    if (!sound->Acquire(m_directChannels)) return nullptr;
    // A sound started paused has decoded nothing yet; its first setIsPaused(false) calls Start
    // instead.
    if (!startPaused) sound->Start();
    m_sounds.push_back(sound);
    return sound;
}

void CEngine::StopEverything(EStopEventCause cause) {
    // The receivers may start new sounds; those belong to the next round.
    const std::vector<std::shared_ptr<CSound>> sounds = std::move(m_sounds);
    m_sounds.clear();
    // Every sound is halted before the first receiver runs. One that had already stopped keeps its
    // earlier cause.
    for (const std::shared_ptr<CSound>& sound : sounds) sound->Halt(cause);
    for (const std::shared_ptr<CSound>& sound : sounds) sound->Notify();
}

void CEngine::removeAllSoundSources() {
    // Cleared before the events go out, so a name registered by a receiver is kept.
    m_sources.clear();
    StopEverything(EStopEventCause::SourceRemoved);
}

void CEngine::stopAllSounds() { StopEverything(EStopEventCause::StoppedByProgram); }

void CEngine::update() {
    std::vector<std::shared_ptr<CSound>> stopped;
    for (auto it = m_sounds.begin(); it != m_sounds.end();) {
        // True for a sound that played out and for one halted by its own stop(), whose event has
        // waited for this pass.
        if ((*it)->Service()) {
            // Set aside, not notified here: a receiver that calls play2D would grow m_sounds and
            // could invalidate the iterator.
            stopped.push_back(std::move(*it));
            it = m_sounds.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::shared_ptr<CSound>& sound : stopped) sound->Notify();
}

}  // namespace VE::SoundKit
