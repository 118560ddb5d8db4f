/*
 * Carries a sound event from a script request to the kit and back to its stop event. A request
 * finds the event's group and schedules StartSoundEvent, which applies the event's own delay and
 * then calls Play. Play starts the sound paused, sets it up, records it in m_trackedSounds and
 * lets it run. When the sound ends, OnSoundStopped removes the record and may schedule the next
 * start, which is how loops with a pause go on. The table and the enabled flag are shared with the
 * rest of the engine.
 */
#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/AppConfig.h"
#include "scene_interfaces/IScene.h"
#include "sound/SoundEngine.h"
#include "sound/SoundFunctions.h"
#include "sound/SoundScenes.h"

#include <optional>
#include <utility>
#include <vector>

namespace VE {

namespace {

constexpr uint16_t kSoundColor = 0x0B;
constexpr uint64_t kSoundEventDelay = 100;

// The first group of the current scenes that defines the code.
std::optional<TSoundGroup> FindEventGroup(CSoundEngine& manager, const std::string& code) {
    // The order of the groups decides: when two of them define the same code, the first one is
    // used.
    for (const TSoundGroup& group : Internal::SoundSearchGroups())
        if (manager.GetCatalogue().Find(group, code)) return group;
    return std::nullopt;
}

// Schedules the start of a found event on the start scene, 100 ms from now.
void RequestSoundEvent(CSoundEngine& manager, const std::optional<TSoundGroup>& group, const std::string& code) {
    // A group given by the caller may not hold the code, so the catalogue is asked even when a
    // group is present.
    if (!group || !manager.GetCatalogue().Find(*group, code)) {
        GetAppLog().BeginError() << "SOUND_EVENT: Fail - can't find " << code;
        return;
    }
    IScene* scene = Internal::SoundStartScene();
    if (!scene) return;
    // The closure holds its own copies of group and code, because the caller's strings may be gone
    // when it runs.
    Internal::ScheduleOnScene(*scene, kSoundEventDelay,
                              [group = *group, code] { CSoundEngine::StartSoundEvent(group, code); });
}

}  // namespace

void CSoundEngine::StartSoundEvent(const TSoundGroup& group, const std::string& code) {
    CSoundEngine* manager = GetSoundEngine();
    if (!IsSoundEnabled() || !manager) return;
    const std::shared_ptr<CSoundEventInfo> event = manager->m_catalogue.Find(group, code);
    IScene* scene = Internal::SoundTrackedScene();
    if (event && scene) {
        // Drawn anew at each start. It adds to the request's 100 ms: a delay of 0.5 seconds starts
        // the sound about 600 ms after the script call.
        const uint64_t delay = Internal::SecondsToMs(event->delayRange.Next());
        if (delay > 0) {
            // Calls Play and not StartSoundEvent, which would draw another delay and put the sound
            // off again. The engine is fetched afresh because it may no longer exist by then.
            Internal::ScheduleOnScene(*scene, delay, [group, code] {
                if (CSoundEngine* later = GetSoundEngine()) later->Play(group, code);
            });
            return;
        }
    }
    // Also reached without a tracked scene, where the delay is dropped, and for an unknown event,
    // which Play logs.
    manager->Play(group, code);
}

void CSoundEngine::StopSoundEvent(const TSoundGroup& group, const std::string& code) {
    CSoundEngine* manager = GetSoundEngine();
    if (!IsSoundEnabled() || !manager) return;
    const auto codes = manager->m_trackedSounds.find(group);
    if (codes == manager->m_trackedSounds.end()) return;
    const auto tracked = codes->second.find(code);
    if (tracked == codes->second.end() || !tracked->second.sound) return;
    tracked->second.sound->setVolume(0.0f);
    // Comes last because the stop event erases this table entry; the iterator must not be used
    // after it.
    tracked->second.sound->stop();
}

std::shared_ptr<SoundKit::CSound> CSoundEngine::Play(const TSoundGroup& group, const std::string& code) {
    if (!IsSoundEnabled() || !m_engine) return nullptr;
    const std::shared_ptr<CSoundEventInfo> event = m_catalogue.Find(group, code);
    if (!event) {
        GetAppLog().BeginError() << "Sound::Play sound-def not found id=" << GuidToString(group) << " code=" << code;
        return nullptr;
    }
    const int32_t type = int32_t(event->soundtype);
    const std::string& path = event->path.GetString();
    GetAppLog() << "Sound::Play (T=" << type << ", Code=" << code << ", Path=" << path;
    // Keeps to one tracked instance per event: a second start cuts off the first. Music is not in
    // the table, so MusicEvent has to stop the old track itself.
    StopSoundEvent(group, code);

    const bool music = event->soundtype == Generated::SoundType::Music;
    const bool looped = music || event->loop;
    TPlayingSound playing{group, code, 0, type, nullptr};
    // A pause between repeats replaces the kit's own loop: each start plays once.
    bool kitLoop = looped;
    // A pause counts only for a looped event. With a pause text of "2/4" a draw may give 3, so the
    // kit plays the file once and the stop event schedules the next start 3000 ms later; that
    // start draws a new pause.
    if (!event->pauseRange.IsEmpty() && looped) {
        kitLoop = false;
        playing.repeatDelay = int64_t(Internal::SecondsToMs(event->pauseRange.Next()));
    }
    m_engine->addSoundSourceFromFile(path);
    // The last argument starts the sound paused, so nothing is heard before volume, pan and stop
    // receiver are in place.
    std::shared_ptr<SoundKit::CSound> sound = m_engine->play2D(path, kitLoop, true);
    if (!sound) {
        GetAppLog().BeginError() << "PlaySound: Music load failed - " << path;
        return nullptr;
    }
    playing.sound = sound;
    ApplySoundParameters(playing);
    sound->setSoundStopEventReceiver(m_stopReceiver.get(), std::make_shared<TSoundLocator>(TSoundLocator{group, code}));
    // Music is left out because MusicEvent holds it in m_music. The record has to be in the table
    // before the sound runs, or a stop event could find nothing to untrack or repeat.
    if (event->soundtype == Generated::SoundType::Effect || event->soundtype == Generated::SoundType::Ambient)
        m_trackedSounds[group][code] = playing;
    sound->setIsPaused(false);
    return sound;
}

void CSoundEngine::ApplySoundParameters(TPlayingSound& playing) {
    if (!IsSoundEnabled() || !playing.sound) return;
    const std::shared_ptr<CSoundEventInfo> event = m_catalogue.Find(playing.group, playing.code);
    // An event without a volume text plays at 1, so the option alone sets its loudness.
    const float volume = event && !event->volumeRange.IsEmpty() ? event->volumeRange.Next() : 1.0f;
    // The options are read at each use.
    const CAppConfig* config = GetConfig();
    // Without a configuration the value -1 matches no sound type. Otherwise the two volumes
    // multiply: an effect drawn at 0.5 with fx_vol 0.8 plays at 0.4.
    switch (config ? playing.type : -1) {
    case int32_t(Generated::SoundType::Effect): playing.sound->setVolume(volume * config->fx_vol); break;
    case int32_t(Generated::SoundType::Ambient): playing.sound->setVolume(volume * config->env_vol); break;
    case int32_t(Generated::SoundType::Music): playing.sound->setVolume(volume * config->music_vol); break;
    default: break;  // the kit's own volume stays
    }
    playing.sound->setPan(event && !event->panRange.IsEmpty() ? event->panRange.Next() : 0.0f);
    // An event with musicfade_t 4 and musicfade_k 0.3 holds the music at 0.3 of its volume for at
    // least four seconds.
    if (event && event->musicfade_t > 0.0f) FadeMusic(event->musicfade_k, event->musicfade_t);
}

void CSoundEngine::StopTrackedSounds() {
    if (!IsSoundEnabled()) return;
    // The keys are copied first because stopping a sound leads to its entry being erased, which
    // would break a loop running over the table itself.
    std::vector<std::pair<TSoundGroup, std::string>> keys;
    for (const auto& [group, codes] : m_trackedSounds)
        for (const auto& entry : codes) keys.emplace_back(group, entry.first);
    for (const auto& [group, code] : keys) StopSoundEvent(group, code);
}

void CSoundStopEventReceiver::OnSoundStopped(SoundKit::CSound& sound, SoundKit::EStopEventCause /*cause*/,
                                             void* userData) {
    if (!CSoundEngine::IsSoundEnabled() || !userData) return;
    // Compared by address, so the late stop event of an old track does not release the one that
    // has replaced it.
    if (m_owner.m_music.get() == &sound) m_owner.m_music.reset();
    IScene* scene = Internal::SoundTrackedScene();

    // Whatever is tracked under the event now, also a newer instance that replaced this one.
    const TSoundLocator& locator = *static_cast<const TSoundLocator*>(userData);
    const auto codes = m_owner.m_trackedSounds.find(locator.group);
    if (codes == m_owner.m_trackedSounds.end()) return;
    const auto tracked = codes->second.find(locator.code);
    if (tracked == codes->second.end()) return;
    const TPlayingSound& record = tracked->second;
    // The repeat goes on only while the tracked scene belongs to the sound's group; after a scene
    // change the chain ends here.
    if (record.repeatDelay != 0 && scene && Internal::SceneSoundGroup(*scene) == record.group) {
        // Group and code are copied into the closure, since the record they come from is erased
        // just below. The repeat goes through StartSoundEvent, so the event's delay is added
        // again: a pause of 3 seconds and a delay of 1 give a gap of about 4.
        Internal::ScheduleOnScene(*scene, uint64_t(record.repeatDelay), [group = record.group, code = record.code] {
            CSoundEngine::StartSoundEvent(group, code);
        });
    }
    codes->second.erase(tracked);
    // A group without sounds is dropped, so the table holds no empty inner maps.
    if (codes->second.empty()) m_owner.m_trackedSounds.erase(codes);
}

void SoundEvent(const std::string& code) {
    CSoundEngine* manager = GetSoundEngine();
    if (!CSoundEngine::IsSoundEnabled() || !manager) return;
    GetAppLog().SetColor(kSoundColor) << "SOUND_EVENT: '" + code + "'";
    // The group is settled now, not when the sound starts, so a scene change in between does not
    // alter which event plays.
    RequestSoundEvent(*manager, FindEventGroup(*manager, code), code);
}

void SoundEventBySceneUid(const std::string& code, const std::string& uid) {
    CSoundEngine* manager = GetSoundEngine();
    if (!CSoundEngine::IsSoundEnabled() || !manager) return;
    GetAppLog().SetColor(kSoundColor) << "SOUND_EVENT: '" + code + "'";
    // No search through the current scenes: the event is looked up in the given group alone.
    RequestSoundEvent(*manager, TSoundGroup(ParseGuidWords(uid)), code);
}

void StopSound(const std::string& code) {
    CSoundEngine* manager = GetSoundEngine();
    if (!CSoundEngine::IsSoundEnabled() || !manager) return;
    GetAppLog().SetColor(kSoundColor) << "<<<STOP>>> SOUND_EVENT: '" + code + "'";
    const std::optional<TSoundGroup> group = FindEventGroup(*manager, code);
    if (!group) {
        GetAppLog().BeginError() << "SOUND_EVENT_STOP: Fail - can't find " << code;
        return;
    }
    if (Internal::SoundStartScene()) CSoundEngine::StopSoundEvent(*group, code);
}

void StopSoundBySceneUid(const std::string& code, const std::string& uid) {
    GetAppLog().SetColor(kSoundColor) << "<<<STOP>>> SOUND_EVENT: '" + code + "'";
    // Needs no check of its own for disabled sound, as StopSoundEvent returns early then and also
    // when nothing is tracked under the code.
    if (Internal::SoundTrackedScene()) CSoundEngine::StopSoundEvent(TSoundGroup(ParseGuidWords(uid)), code);
}

}  // namespace VE
