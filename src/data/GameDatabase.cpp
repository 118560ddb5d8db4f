/*
 * Fills the stores in a fixed order and hands out scene script storages on demand. The free
 * functions at the end reach the same database through GetDatabase and give null while there is
 * none.
 */
#include "data/GameDatabase.h"

#include "interfaces/Services.h"
#include "data/DataFolders.h"

namespace VE {

bool CGameDatabase::Reload() {
    if (!sceneList.Load(TPathTemplate())) return false;
    strings.LoadAll();
    textures.Load(TPathTemplate());
    if (m_animatorLoader) m_animatorLoader(globalAnimators, TPathTemplate(kLocationsFolder));
    const std::set<std::string> locations = ListResourceFolders(kLocationsFolder);
    itemTextures.Load(TPathTemplate());
    for (const std::string& location : locations) {
        items.Load(TPathTemplate(kLocationsFolder).Join(location).Join("items.xml"));
    }
    // The application does the quest loading; without one this step is skipped and the result is
    // still true.
    if (IApplication* application = GetApplication()) application->LoadQuests();
    return true;
}

CSceneScriptStorage& CGameDatabase::GetSceneScriptStorage(const std::string& storyline) {
    auto found = m_sceneScriptStorages.find(storyline);
    if (found == m_sceneScriptStorages.end()) {
        // Built before it is inserted, so a constructor that throws leaves no null entry in the
        // map.
        auto made = std::make_unique<CSceneScriptStorage>(storyline);
        found = m_sceneScriptStorages.emplace(storyline, std::move(made)).first;
    }
    return *found->second;
}

const CSceneInfoCache* GetSceneList() {
    CGameDatabase* database = GetDatabase();
    return database ? &database->sceneList : nullptr;
}

const std::string* GetLocalizedString(const TGuidWords& owner, const std::string& key) {
    CGameDatabase* database = GetDatabase();
    if (!database) return nullptr;
    const CIntlString::TGroup* group = database->strings.GetGroup(owner, false);
    if (!group) return nullptr;
    const auto it = group->find(key);
    // Points into the stored entry, so a later store under the same key changes the text the
    // caller sees.
    return it == group->end() ? nullptr : &it->second.text;
}

}  // namespace VE
