/*
 * Fills the sound catalogue from the resource pack. Music tracks are made from the file names in
 * one folder, while scene sounds are read from XML records two folder levels below the locations
 * folder. Both end up as CSoundEventInfo records stored by group and code, and Find is how
 * playback gets them back. A scene record's range texts are parsed once while loading, so that
 * playback only draws values from them.
 */
#include "sound/SoundEventStorage.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "interfaces/IResourcePack.h"
#include "resources/ResourcePath.h"
#include "xml/XmlRecordLoader.h"

#include <boost/algorithm/string/erase.hpp>

#include <set>

namespace VE {

namespace {

const char kLocationsFolder[] = "data/locations";
const char kMusicFolder[] = "data/music";

}  // namespace

CSoundEventInfo::CSoundEventInfo() {
    // A lowering factor of 1 leaves the music at its normal volume.
    musicfade_k = 1.0f;
    autostart = true;
}

void CSoundEventInfo::Load(pugi::xml_node node) {
    MSoundEvent::Load(node);
    // The base class has to load first, as it fills these texts. Empty ones are skipped because
    // Parse would turn an empty text into one fixed 0: the volume would then be 0 instead of the
    // default 1, and an empty pause would switch off the kit's loop.
    if (!volume.empty()) volumeRange.Parse(volume);
    if (!delay.empty()) delayRange.Parse(delay);
    if (!pause.empty()) pauseRange.Parse(pause);
    if (!pan.empty()) panRange.Parse(pan);
}

std::shared_ptr<CSoundEventInfo> CSoundEventStorage::Find(const TSoundGroup& group, const std::string& code) {
    std::shared_ptr<CSoundEventInfo> found;
    TryGet(group, code, found);
    return found;
}

bool CSoundEventStorage::LoadMusicCatalog() {
    IResourcePack* pack = GetResourcePack();
    // The set is sorted, so theme.mp3 comes before theme.ogg; both give the code "theme", and the
    // later .ogg record is the one that stays.
    std::set<std::string> names;
    const bool listed = pack && pack->EnumFiles(TPathTemplate(kMusicFolder), names);
    for (const std::string& name : names) {
        auto track = std::make_shared<CSoundEventInfo>();
        track->loop = true;
        // Load is not called for a track, so its ranges stay empty and Play uses volume 1, no
        // delay and no pause.
        track->file = name;
        track->path = TPathTemplate(kMusicFolder).Join(name);
        track->soundtype = Generated::SoundType::Music;
        track->uid = kMusicGroup;
        std::string code = name;
        boost::erase_all(code, "music/");
        boost::erase_all(code, ".ogg");
        boost::erase_all(code, ".mp3");
        track->code = code;
        GetAppLog() << "MusicFile=" << name << " MusicID=" << code;
        Set(kMusicGroup, code, track);
    }
    return listed;
}

bool CSoundEventStorage::LoadAllSoundEvents() {
    IResourcePack* pack = GetResourcePack();
    // The result does not report on single files: a scene file that is missing or fails does not
    // keep the others from loading.
    if (!pack) return true;
    std::set<std::string> locations;
    pack->EnumFolders(TPathTemplate(kLocationsFolder), locations);
    for (const std::string& location : locations) {
        std::set<std::string> scenes;
        pack->EnumFolders(TPathTemplate(kLocationsFolder).Join(location), scenes);
        for (const std::string& scene : scenes) {
            const TPathTemplate folder = TPathTemplate(kLocationsFolder).Join(location).Join(scene);
            LoadSceneSoundFile(folder, "sounds");
            // Loaded second, so a quest record wins over a "sounds" record with the same group and
            // code.
            LoadSceneSoundFile(folder, "quest_sounds");
        }
    }
    return true;
}

bool CSoundEventStorage::LoadSceneSoundFile(const TPathTemplate& folder, const std::string& name) {
    IResourcePack* pack = GetResourcePack();
    const TPathTemplate path = folder.Join(name + ".xml");
    if (!pack || !pack->FileExists(path)) return false;
    // Set inside the step and read after it: loaded tells whether the step went through, rooted
    // whether the "Scene" root was there.
    bool rooted = false;
    const bool loaded = RunXmlLoadStep(path.GetString(), [&] {
        CXmlReader reader(path, "Scene");
        const pugi::xml_node root = reader.GetRoot();
        rooted = bool(root);
        for (pugi::xml_node record : root.children("Sound")) {
            auto event = std::make_shared<CSoundEventInfo>();
            event->Load(record);
            // The file is a name in the scene's "sound" folder; data never reaches past it.
            if (!Internal::StaysInsideBaseFolder(Internal::NormaliseResourcePath(event->file))) {
                GetAppLog().BeginError() << "Sound file outside the scene's sound folder refused - " << event->file
                                         << " (code " << event->code << " in " << path.GetString() << ")";
                continue;
            }
            // This only logs; the record is stored all the same. Lowest looks at both bounds, so
            // 1/-0.5 is reported too.
            if (event->delayRange.Lowest() < 0.0f || event->pauseRange.Lowest() < 0.0f)
                GetAppLog().BeginError() << "Sound event " << event->code << " in " << path.GetString()
                                         << ": a negative delay or pause counts as none";
            // File "door" of scene folder data/locations/a/b becomes
            // data/locations/a/b/sound/door.ogg.
            event->path = folder.Join("sound").Join(event->file + ".ogg");
            // The group is the uid written in the record, not something derived from the folder
            // name.
            Set(event->uid, event->code, event);
        }
    });
    return loaded && rooted;
}

}  // namespace VE
