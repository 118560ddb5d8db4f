#pragma once
// The scene list: one item per scene folder that has a "scene.xml" with a "Scene" root, by
// scene GUID. Scene-grouped storages take a scene's folder name from it.

#include "core/FlatStorage.h"
#include "core/Guid.h"

#include <memory>
#include <string>

namespace VE {

using TSceneGuid = GuidT<GUID_SCENE>;

struct TSceneInfoCacheItem {
    std::string name;  // location and scene folder joined by "/", lower-cased
    int32_t scenetype = 0;
    TSceneGuid uid;
    TSceneGuid parentuid;

    // Whether the scene lies in the storyline (location), lower-cased: its name's first part.
    bool IsOfStoryline(const std::string& storyline) const { return name.substr(0, name.find('/')) == storyline; }
};

class CSceneInfoCache : public CFlatStorage<TSceneGuid, std::shared_ptr<TSceneInfoCacheItem>> {
public:
    // Reads every scene's "scene.xml"; the path is not used. False when the list is still
    // empty afterwards: the data is missing (no pack file, a wrong pack or resource path).
    // I/O.
    bool Load(const TPathTemplate& path) override;
};

// The game database's scene list; none before the database exists. Defined with the database
// (GameDatabase.cpp), so that the storages it owns read the list without knowing it.
const CSceneInfoCache* GetSceneList();

}  // namespace VE
