#pragma once
// The root of the game's static data: every record store filled from the data files at
// start-up. One exists, a member of the application; users read the member storages directly.
//
// Ownership: the database owns every member and the scene script storages it makes; a
// storage's pointer stays valid until the database is destroyed.

#include "core/FlatStorage.h"
#include "core/Guid.h"
#include "data/IntlString.h"
#include "data/InventoryItem.h"
#include "data/QuestGroupedStorage.h"
#include "data/SceneGroupedStorages.h"
#include "data/SceneInfoCache.h"
#include "data/SceneScriptStorage.h"
#include "data/TextureStorage.h"
#include "scene_interfaces/IWidgetAnimator.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace VE {

class ISprite;

class CGameDatabase {
public:
    // Services of layers built on top of the database, installed by them: reading
    // "animators.xml" of a folder into a storage, and making a new sprite of a texture
    // definition.
    using TAnimatorLoader = std::function<void(TAnimatorStorage& storage, const TPathTemplate& folder)>;
    using TSpriteMaker = std::function<std::shared_ptr<ISprite>(const CTextureInfo& definition)>;

    CGameDatabase() = default;
    CGameDatabase(const CGameDatabase&) = delete;
    CGameDatabase& operator=(const CGameDatabase&) = delete;

    // Fills the storages in this order: scene list, strings, textures, global animators,
    // item textures, every location's items (locations in byte order), quests. Runs once per
    // run: the item tree only grows. False, with nothing after the scene list loaded, when
    // there is no scene at all. I/O.
    bool Reload();

    // Until the animator layer sets it, the global animators stay empty.
    void SetAnimatorLoader(TAnimatorLoader loader) { m_animatorLoader = std::move(loader); }
    // Until the sprite layer sets it, item pictures are empty sprites.
    void SetSpriteMaker(TSpriteMaker maker) { m_spriteMaker = std::move(maker); }
    // A new sprite of the definition (allocates, loads the picture); empty without one.
    std::shared_ptr<ISprite> MakeSprite(const TTextureInfoPtr& definition) const {
        return definition && m_spriteMaker ? m_spriteMaker(*definition) : nullptr;
    }

    // The storyline's storage, made on the first request for that exact name (the location
    // folder's name; letter case counts) and the same object afterwards. The first request
    // reads the navigation links and every scene's load scripts (I/O).
    CSceneScriptStorage& GetSceneScriptStorage(const std::string& storyline);
    // Every storage made so far, by name.
    const std::map<std::string, std::unique_ptr<CSceneScriptStorage>>& GetSceneScriptStorages() const {
        return m_sceneScriptStorages;
    }

    TAnimatorStorage globalAnimators;
    CTextureStorage textures;
    CItemTextureStorage itemTextures;
    CIntlString strings;
    CSceneInfoCache sceneList;
    CItemTreeStorage items;
    Quest::CQuestGroupedStorage quests;
    CPairHiddenStorage pairHiddens;
    CCardinalHiddenStorage cardinalHiddens;
    CBezierPathsStorage bezierPaths;

private:
    TAnimatorLoader m_animatorLoader;
    TSpriteMaker m_spriteMaker;
    // Last, so the storages go before the records they were read against.
    std::map<std::string, std::unique_ptr<CSceneScriptStorage>> m_sceneScriptStorages;
};

}  // namespace VE
