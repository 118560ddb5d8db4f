#pragma once
// The sound and music functions of scripts and of the engine: each fetches the application's
// sound manager itself and does nothing while sound is disabled.

#include <string>

namespace VE {

// Plays the event of the current scenes 100 ms from now (on the start scene's clock).
void SoundEvent(const std::string& code);
// The same for the sound group given as GUID text (not a GUID: the null group).
void SoundEventBySceneUid(const std::string& code, const std::string& uid);
// Stops the tracked instance of the event of the current scenes.
void StopSound(const std::string& code);
// The same for the group given as GUID text, without looking the event up.
void StopSoundBySceneUid(const std::string& code, const std::string& uid);

void MusicEvent(const std::string& code);
void StopMusic();
float GetMusicPosition();
void SaveMusic(const std::string& code);

}  // namespace VE
