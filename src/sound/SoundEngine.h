#pragma once
// The application's sound service: it starts the sound kit, owns the catalogue of sound
// events and music tracks, the table of tracked playing sounds, the current music and the
// file factory through which the kit reads the resource file system. One instance, a member
// of the application; the rest of the program reaches it through the application.
//
// A process-wide sound-enabled flag guards every operation: it is set when start-up begins
// and cleared when no output device starts and by Shutdown; while it is clear the operations
// do nothing and answer their empty result. The catalogue loads either way.
//
// Ownership: the kit's sounds are shared between the kit (until their stop event) and the
// tracked table or the music (until the stop event of that sound removes them).

#include "sound/SoundEventStorage.h"
#include "sound/kit/Engine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace VE {

class CResourcePackFileFactory;
class CSoundEngine;

// One event, by sound group and code. Each delayed start and each played sound (as its stop
// event's user data) carries its own copy.
struct TSoundLocator {
    TSoundGroup group;
    std::string code;
};

// A tracked playing sound: effect and ambient events only, at most one per (group, code).
struct TPlayingSound {
    TSoundGroup group;
    std::string code;
    int64_t repeatDelay = 0;  // ms before the next start once it has stopped; 0 = none
    int32_t type = 0;         // sound type: 0 effect, 1 ambient, 2 music
    std::shared_ptr<SoundKit::CSound> sound;
};

// Untracks a stopped sound, schedules its repeat after its pause while its scene is the
// tracked scene, and lets the music go when the music stopped.
class CSoundStopEventReceiver : public SoundKit::ISoundStopEventReceiver {
public:
    explicit CSoundStopEventReceiver(CSoundEngine& owner) : m_owner(owner) {}

    void OnSoundStopped(SoundKit::CSound& sound, SoundKit::EStopEventCause cause, void* userData) override;

private:
    CSoundEngine& m_owner;
};

class CSoundEngine {
public:
    // Group -> code -> tracked sound, ordered by GUID and by code.
    using TTrackedSounds = std::map<TSoundGroup, std::map<std::string, TPlayingSound>>;

    CSoundEngine();
    // Stops nothing: that is Shutdown's work.
    ~CSoundEngine();
    CSoundEngine(const CSoundEngine&) = delete;
    CSoundEngine& operator=(const CSoundEngine&) = delete;

    // Starts the kit on the output device, or on the null driver when none starts (the game
    // then runs silent); logs the devices and the driver. The sound-enabled flag after it.
    bool Init();
    // The music catalogue, then every scene's sound events. I/O.
    void LoadSoundData();
    // Advances the kit (streaming, finished sounds, their stop events) at most once per
    // 16 ms of the tick counter, and ends a music lowering that is over. Per frame, and as a
    // time slice between long loading steps: any number of calls is cheap.
    void Update();
    // Stops every sound and disables the subsystem for good.
    void Shutdown();
    // The new environment volume becomes the volume of every tracked ambient sound; the
    // event's own volume is not applied again. Effect sounds keep theirs.
    void SetAmbientVolume(float volume);

    // Playback. The static ones act on the application's sound manager.
    // Applies the event's delay on the delay scene's scheduler, then plays it.
    static void StartSoundEvent(const TSoundGroup& group, const std::string& code);
    // Silences and stops the tracked instance; its stop event untracks it.
    static void StopSoundEvent(const TSoundGroup& group, const std::string& code);
    // Plays one event now (opens and starts decoding its file): the kit's sound, or none.
    std::shared_ptr<SoundKit::CSound> Play(const TSoundGroup& group, const std::string& code);
    // Volume by sound type, pan and music lowering of a sound just started paused.
    void ApplySoundParameters(TPlayingSound& playing);
    // Every tracked sound stopped; when the bottom layer's scene is unloaded.
    void StopTrackedSounds();

    // Music.
    // Keeps the music when the code is the current one; otherwise stops every sound and
    // starts the track (none for an empty code).
    void MusicEvent(const std::string& code);
    void StopMusic();
    // The music's position as a fraction of its length; 0 without music, -1 when disabled.
    float GetMusicPosition();
    // The music at the music volume times the factor.
    void SetMusicVolumeFactor(float factor);
    // The music lowered to the music volume times the factor for at least that many seconds
    // of application time from now.
    void FadeMusic(float factor, float seconds);
    // Restores the music volume once the lowering is over.
    void EndMusicFade();
    // Copies the track's MP3 version ("music/" becomes "music/mp3/" in its path, ".ogg"
    // becomes ".mp3") into the documents folder as code + ".mp3", replacing an older copy;
    // nothing for an unknown code or a track without one, a log line when the write fails.
    // I/O.
    void SaveMusic(const std::string& code);

    CSoundEventStorage& GetCatalogue() { return m_catalogue; }
    const TTrackedSounds& GetTrackedSounds() const { return m_trackedSounds; }
    const std::shared_ptr<SoundKit::CSound>& GetMusic() const { return m_music; }
    const std::string& GetMusicCode() const { return m_musicCode; }
    static bool IsSoundEnabled();

private:
    friend class CSoundStopEventReceiver;

    std::shared_ptr<CResourcePackFileFactory> m_fileFactory;
    TTrackedSounds m_trackedSounds;
    std::unique_ptr<SoundKit::CEngine> m_engine;
    std::unique_ptr<CSoundStopEventReceiver> m_stopReceiver;
    std::string m_musicCode;
    std::shared_ptr<SoundKit::CSound> m_music;
    uint64_t m_musicFadeEnd = 0;  // application time; 0 = no lowering pending
    CSoundEventStorage m_catalogue;
};

}  // namespace VE
