#include "app/IApplication.h"
#include "core/LogWriter.h"
#include "core/data/AppConfig.h"
#include "sound/SoundEngine.h"
#include "sound/SoundFunctions.h"
#include "sound/SoundScenes.h"

namespace VE {

namespace {

float MusicVolume() { return GetApplication()->GetConfig().music_vol; }

}  // namespace

void CSoundEngine::MusicEvent(const std::string& code) {
    if (!IsSoundEnabled()) return;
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
    const uint64_t end = GetApplication()->GetTime() + Internal::SecondsToMs(seconds);
    if (end > m_musicFadeEnd) m_musicFadeEnd = end;
}

void CSoundEngine::EndMusicFade() {
    if (!IsSoundEnabled() || m_musicFadeEnd == 0) return;
    IApplication* application = GetApplication();
    if (application->GetQuitFlag() || application->GetTime() < m_musicFadeEnd) return;
    if (m_music) m_music->setVolume(MusicVolume());
    m_musicFadeEnd = 0;
}

void MusicEvent(const std::string& code) {
    if (IApplication* application = GetApplication()) application->GetSoundEngine().MusicEvent(code);
}

void StopMusic() {
    if (IApplication* application = GetApplication()) application->GetSoundEngine().StopMusic();
}

float GetMusicPosition() {
    IApplication* application = GetApplication();
    return application ? application->GetSoundEngine().GetMusicPosition() : -1.0f;
}

}  // namespace VE
