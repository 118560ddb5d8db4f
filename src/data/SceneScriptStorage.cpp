/*
 * Builds one storyline's data in the constructor: first the load scripts of the listed scenes,
 * then the links of "navigation.xml", which are checked against the same scene list. LoadGroup
 * puts each script into three places that share one record: the group by uid, the name index by
 * its uid, and m_read with the flag as read. Name lookups and flag resets later work on those
 * without touching files.
 */
#include "data/SceneScriptStorage.h"

#include "core/AbstractMethodCall.h"
#include "core/AuthorNotices.h"
#include "core/LogWriter.h"
#include "data/DataFolders.h"
#include "data/SceneGroupedStorages.h"
#include "data/SceneInfoCache.h"
#include "interfaces/Services.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

namespace {

// A storyline is one folder name: names from scripts may not climb or reach into sub-folders.
bool IsPlainFolderName(const std::string& name) {
    // "harbor" passes; "", "..", "a/b" and "a\b" do not. Both separators are refused, whatever the
    // platform uses.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

bool CReversedSceneScriptStorage::LoadGroup(const TSceneGuid&) { throw XAbstractMethodCall(); }

CSceneScriptStorage::CSceneScriptStorage(const std::string& storyline) : m_name(storyline) {
    if (const CSceneInfoCache* sceneList = GetSceneList()) {
        // The result is ignored, so a scene without a script file does not stop the rest. During
        // construction this virtual call reaches this class's own LoadGroup, never an override in
        // a derived class.
        for (const auto& [scene, info] : *sceneList) LoadGroup(scene);
    }
    LoadNavLinks();
}

bool CSceneScriptStorage::LoadGroup(const TSceneGuid& scene) {
    return ReadSceneGroupFile(scene, "scene_load_scripts.xml", "SceneLoadScripts", "SceneLoadScript",
                              [&](pugi::xml_node element) {
                                  auto script = std::make_shared<Generated::MSceneLoadScript>();
                                  script->Load(element);
                                  Set(scene, script->uid, script);
                                  m_reversed.Set(scene, script->name, script->uid);
                                  // The flag is copied by value here, before anything can change
                                  // it. A record later replaced under the same uid stays in this
                                  // list and is merely reset along with the others.
                                  m_read.emplace_back(script, script->active);
                              });
}

void CSceneScriptStorage::ResetActiveFlags() {
    for (const auto& [script, active] : m_read) script->active = active;
}

bool CSceneScriptStorage::FindScriptByName(const std::string& name, TSceneLoadScriptPtr& script) {
    TScriptGuid uid;
    // The second lookup runs only when the first has filled uid.
    return m_reversed.TryGetByKey(name, uid) && TryGetByKey(uid, script);
}

// A malformed file keeps the links parsed before its fault; the storage is made either way.
void CSceneScriptStorage::LoadNavLinks() {
    if (!IsPlainFolderName(m_name)) {
        GetAppLog().BeginError() << "Storyline name refused: " << m_name;
        return;
    }
    const TPathTemplate path = TPathTemplate(kLocationsFolder).Join(m_name).Join("navigation.xml");
    if (!ResourceFileExists(path)) {
        GetAppLog().BeginError() << "Storyline resource not found: " << path.GetString();
        return;
    }
    RunXmlLoadStep(path.GetString(), [&] {
        CXmlReader reader(path, "StorylineGraph");
        // In pugixml a missing child gives an empty node, so a file without "Edges" makes the loop
        // run zero times.
        for (pugi::xml_node element : reader.GetRoot().child("Edges").children("Edge")) {
            Generated::MNavLink link;
            link.Load(element);
            m_links.push_back(link);
        }
        // Reported after the loop, so the links parsed before the fault are already in m_links
        // whatever OnError does.
        if (!reader.GetParseError().empty()) reader.OnError(reader.GetParseError());
    });
    GetAppLog() << "Storyline.LoadNavLinks: Loaded " << uint64_t(m_links.size());
    SayLinksToUnknownScenes(path.GetString());
}

void CSceneScriptStorage::SayLinksToUnknownScenes(const std::string& file) const {
    const CSceneInfoCache* sceneList = GetSceneList();
    if (!sceneList) return;
    for (const Generated::MNavLink& link : m_links) {
        // A link without an id is named by its uid, so the notice can still point at one link.
        const std::string name = link.id.empty() ? GuidToString(link.uid) : link.id;
        const struct {
            const char* word;
            const TSceneGuid& scene;
            const char* effect;
        } ends[] = {{"startuid", link.startuid, "its way back leads nowhere"},
                    {"enduid", link.enduid, "its exit leads nowhere"}};
        // Both ends are checked separately: a link with two unknown scenes gives two notices, each
        // with its own effect text.
        for (const auto& end : ends) {
            if (sceneList->Contains(end.scene)) continue;
            SayAuthorMistakeOnce(end.word, file, name,
                                 "Link '" + name + "' " + end.word + " " + GuidToString(end.scene) +
                                     " names no scene of the game: " + end.effect);
        }
    }
}

}  // namespace VE
