/*
 * Starts the sound kit, loads the catalogue, advances the kit and shuts it down. Init decides the
 * process-wide enabled flag, which the playback and music methods check before they act. After
 * that, Update drives both the kit and the end of a music lowering, and Shutdown clears the flag
 * so that later calls do nothing.
 */
#include "sound/SoundEngine.h"

#include "core/LogWriter.h"
#include "platform/Clock.h"
#include "sound/FileFactory.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace VE {

namespace {

// Process-wide, like the one kit engine: set when start-up begins, cleared for good when no
// device starts or at Shutdown.
bool g_soundEnabled = false;
// Tick count of the last kit update; the first update after start-up acts at once.
uint64_t g_lastEngineUpdate = 0;

constexpr uint64_t kEngineUpdateInterval = 16;

}  // namespace

bool CSoundEngine::IsSoundEnabled() { return g_soundEnabled; }

// The receiver keeps a reference to this engine and reaches into its table and music when a sound
// stops.
CSoundEngine::CSoundEngine() : m_stopReceiver(std::make_unique<CSoundStopEventReceiver>(*this)) {}

CSoundEngine::~CSoundEngine() = default;

bool CSoundEngine::Init() {
    // The list is only logged; the device itself is opened through the default driver below.
    const SoundKit::CSoundDeviceList devices = SoundKit::createSoundDeviceList();
    std::fputs("Devices available:\n\n", stdout);
    for (int i = 0; i < devices.getDeviceCount(); ++i)
        GetAppLog() << "[irrKlang] Device detected #" << int32_t(i) << ": " << devices.getDeviceDescription(i);

    g_soundEnabled = true;
    m_engine = SoundKit::createIrrKlangDevice(SoundKit::EDriver::Default);
    if (m_engine) {
        GetAppLog() << "[irrKlang] Sound driver started " << m_engine->getDriverName();
    } else {
        // The null driver still gives an engine object, which the file factory registration below
        // needs.
        m_engine = SoundKit::createIrrKlangDevice(SoundKit::EDriver::Null);
        GetAppLog() << "[irrKlang] Sound disabled, NULL-driver started";
        g_soundEnabled = false;
    }
    m_fileFactory = std::make_shared<CResourcePackFileFactory>();
    m_engine->addFileFactory(m_fileFactory);
    return g_soundEnabled;
}

// Has to run before the first sound is started: Play finds its file through the catalogue alone
// and gives no sound for a code that is not there.
void CSoundEngine::LoadSoundData() {
    m_catalogue.LoadMusicCatalog();
    m_catalogue.LoadAllSoundEvents();
}

void CSoundEngine::Update() {
    if (!g_soundEnabled) return;
    const uint64_t now = Platform::GetTickCount64Ms();
    // With the last update at 1000, a call at 1010 returns and one at 1016 acts.
    if (now - g_lastEngineUpdate < kEngineUpdateInterval) return;
    g_lastEngineUpdate = now;
    EndMusicFade();
    m_engine->update();
}

void CSoundEngine::Shutdown() {
    if (g_soundEnabled && m_engine) {
        // Stopped while the flag is still set, because the stop receiver ignores events once it is
        // clear.
        m_engine->stopAllSounds();
        m_engine.reset();
    }
    g_soundEnabled = false;
}

void CSoundEngine::SetAmbientVolume(float volume) {
    if (!g_soundEnabled) return;
    // A snapshot of the keys: the table may change while they are visited.
    std::vector<std::pair<TSoundGroup, std::string>> keys;
    for (const auto& [group, codes] : m_trackedSounds)
        for (const auto& entry : codes) keys.emplace_back(group, entry.first);
    for (const auto& [group, code] : keys) {
        const std::shared_ptr<CSoundEventInfo> event = m_catalogue.Find(group, code);
        if (!event || event->soundtype != Generated::SoundType::Ambient) continue;
        // Looked up again for each key, since an entry copied into the snapshot may have left the
        // table by now.
        const auto codes = m_trackedSounds.find(group);
        if (codes == m_trackedSounds.end()) continue;
        const auto tracked = codes->second.find(code);
        if (tracked != codes->second.end() && tracked->second.sound)
            tracked->second.sound->setVolume(volume);
    }
}

}  // namespace VE
