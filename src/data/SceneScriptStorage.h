#pragma once
// One storyline (a location folder below "data/locations"): its navigation graph from the
// location's "navigation.xml" (which widget of which scene leads to which scene) and the
// scene-load scripts of every scene of the scene list, grouped by scene uid and keyed by
// script uid, with a reversed storage that finds a script's uid by its name. Both are read
// once, by the constructor; afterwards only the scripts' active flags change, and they go back
// to their files' when another player's game is loaded.
//
// Ownership: the game database owns the storages (one per storyline name). Within one storage
// each script record is shared between its scene's group and the index, so an active flag set
// through one is seen through the other; every storage holds its own records.

#include "core/GroupedStorage.h"
#include "core/Guid.h"
#include "generated/MNavLink.h"
#include "generated/MSceneLoadScript.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VE {

using TSceneGuid = GuidT<GUID_SCENE>;
using TScriptGuid = GuidT<GUID_SCRIPT>;
using TSceneLoadScriptPtr = std::shared_ptr<Generated::MSceneLoadScript>;

// Script name -> script uid, per scene; filled only through Set by its owner.
class CReversedSceneScriptStorage : public CGroupedStorage<TSceneGuid, std::string, TScriptGuid> {
public:
    bool LoadGroup(const TSceneGuid& scene) override;  // throws XAbstractMethodCall
};

class CSceneScriptStorage : public CGroupedStorage<TSceneGuid, TScriptGuid, TSceneLoadScriptPtr> {
public:
    // Reads the scene-load scripts of every scene of the scene list, then the storyline's
    // navigation links. Never fails: a missing or malformed file is logged and gives fewer
    // links or scripts. I/O.
    explicit CSceneScriptStorage(const std::string& storyline);

    // The scene's "scene_load_scripts.xml" (root "SceneLoadScripts", one "SceneLoadScript"
    // per script) into its group and the reversed storage; a later record of the same uid or
    // name replaces an earlier one. False when the scene is not in the scene list, the file
    // or its root is missing, or a record failed (logged; the records before it stay). I/O.
    bool LoadGroup(const TSceneGuid& scene) override;

    // Name -> uid through the reversed index, then uid -> record through the index; among
    // scenes with a script of that name, the one read last wins.
    bool FindScriptByName(const std::string& name, TSceneLoadScriptPtr& script);
    // Every script read active again only when its file says so: the active set of a game
    // before its own saved set is restored.
    void ResetActiveFlags();

    // The links in file order; there is no index, readers scan.
    const std::vector<Generated::MNavLink>& GetLinks() const { return m_links; }
    const std::string& GetName() const { return m_name; }
    CReversedSceneScriptStorage& GetReversed() { return m_reversed; }

private:
    void LoadNavLinks();
    // A link whose start or end is no scene of the scene list still shows its widget and
    // leads nowhere: the author is told, once per link and end, under the navigation file.
    void SayLinksToUnknownScenes(const std::string& file) const;

    CReversedSceneScriptStorage m_reversed;
    // Each record read, with its file's active flag.
    std::vector<std::pair<TSceneLoadScriptPtr, bool>> m_read;
    std::vector<Generated::MNavLink> m_links;
    std::string m_name;
};

}  // namespace VE
