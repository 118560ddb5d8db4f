#pragma once
// The kit's sound engine: 2D playback of Ogg Vorbis files through OpenAL Soft, or the null
// driver, which plays nothing. It has no thread of its own: streaming and stop events happen
// inside update, stopAllSounds and removeAllSoundSources, on the main thread. One engine at a
// time: it owns the process's OpenAL context.

#include "sound/kit/FileAccess.h"
#include "sound/kit/Sound.h"

#include <AL/alc.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VE::SoundKit {

enum class EDriver {
    Default,  // the system's output device through OpenAL Soft
    Null,     // no output; every play fails
};

// The output devices OpenAL Soft offers.
class CSoundDeviceList {
public:
    int getDeviceCount() const { return int(m_descriptions.size()); }
    // Empty for an index outside the list.
    std::string getDeviceDescription(int index) const;

private:
    friend CSoundDeviceList createSoundDeviceList();
    std::vector<std::string> m_descriptions;
};

CSoundDeviceList createSoundDeviceList();

class CEngine {
public:
    // Releases every sound without stop events and closes the device.
    ~CEngine();
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    const std::string& getDriverName() const { return m_driverName; }
    // Every later file open goes through the factory; without one nothing opens.
    void addFileFactory(std::shared_ptr<IFileFactory> factory) { m_factory = std::move(factory); }
    // Registers the file as a source of sounds; false when the name is known already.
    bool addSoundSourceFromFile(const std::string& fileName);
    // Opens the file through the factory (reading it whole), registers it as a source when it
    // is not one yet and starts it streaming; none when the file is missing or not a sound
    // the kit plays, under the null driver and when OpenAL has no source left.
    std::shared_ptr<CSound> play2D(const std::string& fileName, bool loop, bool startPaused);
    // Stops every sound and forgets every source; the stop events follow at once.
    void removeAllSoundSources();
    // Stops every sound; the stop events follow at once.
    void stopAllSounds();
    // Refills the playing streams and delivers the stop events of the sounds that finished
    // or were stopped since the last update. Decoding work for the streams that need it.
    void update();

private:
    friend std::unique_ptr<CEngine> createIrrKlangDevice(EDriver driver);
    CEngine() = default;

    void StopEverything(EStopEventCause cause);

    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    bool m_directChannels = false;
    std::string m_driverName;
    std::shared_ptr<IFileFactory> m_factory;
    std::set<std::string> m_sources;
    std::vector<std::shared_ptr<CSound>> m_sounds;  // until their stop events are out
};

// An engine on the driver; none when the driver cannot start (no output device).
std::unique_ptr<CEngine> createIrrKlangDevice(EDriver driver);

}  // namespace VE::SoundKit
