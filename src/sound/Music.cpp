/*
 * Keeps one piece of music playing on top of the general playback path. A new code stops the old
 * track and the other sounds, then Play starts the next track and its handle stays in m_music. The
 * volume is worked out from the configured music volume and a factor each time it is set, and
 * EndMusicFade ends a lowering once its time has passed. The free functions at the end hand script
 * calls to the engine if there is one.
 */
#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/AppConfig.h"
#include "sound/SoundEngine.h"
#include "sound/SoundFunctions.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "interfaces/IResourcePack.h"
#include "sound/SoundScenes.h"

#include <boost/algorithm/string/replace.hpp>

#include <string_view>

namespace VE {

namespace {

float MusicVolume() {
    const CAppConfig* config = GetConfig();
    return config ? config->music_vol : 1.0f;
}

}  // namespace

void CSoundEngine::MusicEvent(const std::string& code) {
    if (!IsSoundEnabled()) return;
    // m_music is tested before the code because m_musicCode outlives the sound: StopMusic and the
    // stop event release only m_music, so asking for the same code afterwards starts the track
    // again.
    if (m_music) {
        if (m_musicCode == code) {
            GetAppLog() << "MusicEvent: Continue playing " << code;
            return;
        }
        GetAppLog() << "MusicEvent: Stopping " << m_musicCode << ", now playing " << code;
        StopMusic();
        // Every sound goes with the old music; their stop events arrive at once.
        m_engine->removeAllSoundSources();
    } else {
        GetAppLog() << "MusicEvent: Starting music " << code;
    }
    if (code.empty()) {
        m_music.reset();
        m_musicCode.clear();
        return;
    }
    m_music = Play(kMusicGroup, code);
    // Kept even when Play gave no sound; with m_music null, the next request for this code tries
    // again.
    m_musicCode = code;
    SetMusicVolumeFactor(1.0f);
}

void CSoundEngine::StopMusic() {
    if (!IsSoundEnabled() || !m_music) return;
    m_music->stop();
    m_music.reset();
}

float CSoundEngine::GetMusicPosition() {
    if (!IsSoundEnabled()) return -1.0f;
    if (!m_music) return 0.0f;
    // The length is checked because it is the divisor; position 30000 of 120000 gives 0.25.
    const uint32_t length = m_music->getPlayLength();
    return length == 0 ? 0.0f : float(m_music->getPlayPosition()) / float(length);
}

void CSoundEngine::SetMusicVolumeFactor(float factor) {
    if (IsSoundEnabled() && m_music) m_music->setVolume(MusicVolume() * factor);
}

void CSoundEngine::FadeMusic(float factor, float seconds) {
    if (!IsSoundEnabled()) return;
    if (m_music) m_music->setVolume(MusicVolume() * factor);
    // A shorter lowering never cuts a longer one short.
    const uint64_t end = GetApplicationTime() + Internal::SecondsToMs(seconds);
    // The newest factor applies at once, but the end only moves forward: with an end at 5000, a
    // one-second call at 3000 would give 4000, so 5000 stays.
    if (end > m_musicFadeEnd) m_musicFadeEnd = end;
}

void CSoundEngine::EndMusicFade() {
    if (!IsSoundEnabled() || m_musicFadeEnd == 0) return;
    if (IsQuitting() || GetApplicationTime() < m_musicFadeEnd) return;
    if (m_music) m_music->setVolume(MusicVolume());
    m_musicFadeEnd = 0;
}

void CSoundEngine::SaveMusic(const std::string& code) {
    const std::shared_ptr<CSoundEventInfo> track = IsSoundEnabled() ? m_catalogue.Find(kMusicGroup, code) : nullptr;
    IResourcePack* pack = GetResourcePack();
    if (!track || !pack) return;
    // The code names the copy in the documents folder: never a path out of it.
    if (!Platform::IsPlainFileName(code)) {
        GetAppLog() << "SaveMusic: refused track name " << code;
        return;
    }
    std::string mp3 = track->path.GetString();
    // A track at data/music/theme.ogg is looked up as data/music/mp3/theme.mp3.
    boost::replace_all(mp3, "music/", "music/mp3/");
    boost::replace_all(mp3, ".ogg", ".mp3");
    if (!pack->FileExists(mp3)) return;
    TResourceBuffer bytes;
    uint32_t size = 0;
    pack->GetResource(mp3, bytes, size);
    const std::string target = JoinPathStrings(Platform::GetDocumentsFolder(), code + ".mp3");
    const Platform::TWriteResult written =
        Platform::WriteFileAtomically(target, std::string_view(reinterpret_cast<const char*>(bytes.get()), size));
    if (!written.ok) GetAppLog().BeginError() << "SaveMusic: " << target << " not written - " << written.error;
}

void MusicEvent(const std::string& code) {
    if (CSoundEngine* manager = GetSoundEngine()) manager->MusicEvent(code);
}

void StopMusic() {
    if (CSoundEngine* manager = GetSoundEngine()) manager->StopMusic();
}

// Without an engine the answer is the same -1 that a disabled engine gives.
float GetMusicPosition() {
    CSoundEngine* manager = GetSoundEngine();
    return manager ? manager->GetMusicPosition() : -1.0f;
}

void SaveMusic(const std::string& code) {
    if (CSoundEngine* manager = GetSoundEngine()) manager->SaveMusic(code);
}

}  // namespace VE
