#pragma once
// The catalogue of every sound event and music track, read once at start-up and never
// changed afterwards. An event is found by its sound group (the GUID of the scene whose
// folder defines it, or the music group) and its code, exactly. Records are shared: a lookup
// keeps its record alive while it is used.

#include "core/GroupedStorage.h"
#include "core/Guid.h"
#include "core/PathTemplate.h"
#include "generated/MSoundEvent.h"
#include "sound/RandomRange.h"

#include <memory>
#include <string>

namespace VE {

using TSoundGroup = GuidT<GUID_SOUND>;

// The group of every music track: 11111111-1111-1111-1111-111111111111.
inline const TSoundGroup kMusicGroup{0x11111111u, 0x11111111u, 0x11111111u, 0x11111111u};

class CSoundEventInfo : public Generated::MSoundEvent {
public:
    // The values of a record no file describes (a music track).
    CSoundEventInfo();

    // The model's attributes, then the four range texts that are not empty.
    void Load(pugi::xml_node node) override;

    CRandomRange volumeRange;
    CRandomRange delayRange;
    CRandomRange panRange;
    CRandomRange pauseRange;
    TPathTemplate path;  // of the audio file
};

class CSoundEventStorage : public CGroupedStorage<TSoundGroup, std::string, std::shared_ptr<CSoundEventInfo>> {
public:
    // Nothing is loaded on demand: a group not filled at start-up stays absent.
    bool LoadGroup(const TSoundGroup& /*group*/) override { return false; }

    // The record of (group, code), or none.
    std::shared_ptr<CSoundEventInfo> Find(const TSoundGroup& group, const std::string& code);

    // Every file of "data/music" becomes a looped track of the music group, its code the file
    // name without "music/", ".ogg" and ".mp3". False when the folder is missing. I/O.
    bool LoadMusicCatalog();
    // The "sounds" and then the "quest_sounds" file of every scene folder below
    // "data/locations"; a later record of the same group and code replaces an earlier one. I/O.
    bool LoadAllSoundEvents();
    // One file, name + ".xml", of a scene folder: each "Sound" record in document order, its
    // audio in the folder's "sound" folder. False when the file is missing, has no "Scene"
    // root or a record failed (logged; the records before it stay). I/O.
    bool LoadSceneSoundFile(const TPathTemplate& folder, const std::string& name);
};

}  // namespace VE
