#pragma once
// Records of one scene at a time, read from a file of the scene's folder when a scene loads:
// pair and cardinal hidden-object records and Bezier paths (with their names in a reversed
// storage, so that paths can be found by name). Paths are kept as records; the animators'
// run-time path derives from the record and is filled by FindBezierPathByName.
//
// Ownership: records are held by value, one copy in the scene's group, one in the index.

#include "core/GroupedStorage.h"
#include "core/Guid.h"
#include "generated/MBezierPath.h"
#include "generated/MHiddenRecords.h"

#include <pugixml.hpp>

#include <functional>
#include <string>

namespace VE {

using TSceneGuid = GuidT<GUID_SCENE>;

// One scene's record file, "data/locations/" + the scene's name in the scene list + "/" +
// the file name: every `recordName` child of the root `rootName` is handed to `visit`, which
// makes, loads and stores one record. False when the scene is not in the scene list, the
// file or its root is missing, or a record failed; a failure is logged as the path +
// " load error:\n" + the message, and the records before it stay. I/O.
bool ReadSceneGroupFile(const TSceneGuid& scene, const char* fileName, const char* rootName, const char* recordName,
                        const std::function<void(pugi::xml_node)>& visit);

class CPairHiddenStorage : public CGroupedStorage<TSceneGuid, GuidT<GUID_PAIR_HIDDEN>, Generated::MPairHidden> {
public:
    static constexpr const char* kFileName = "pair_hiddens.xml";

    // The file of the scene's folder (I/O). False when the scene is not in the scene list, the
    // file or its root is missing, or a record failed.
    bool LoadGroup(const TSceneGuid& scene) override;
};

class CCardinalHiddenStorage
    : public CGroupedStorage<TSceneGuid, GuidT<GUID_CARDINAL_HIDDEN>, Generated::MCardinalHidden> {
public:
    static constexpr const char* kFileName = "cardinal_hiddens.xml";

    // The file of the scene's folder (I/O).
    bool LoadGroup(const TSceneGuid& scene) override;
};

// Path name -> path GUID; filled only through Set by its owner.
class CReversedBezierPathStorage : public CGroupedStorage<TSceneGuid, std::string, GuidT<GUID_BEZIER_PATH>> {
public:
    bool LoadGroup(const TSceneGuid& scene) override;  // throws XAbstractMethodCall
};

class CBezierPathsStorage : public CGroupedStorage<TSceneGuid, GuidT<GUID_BEZIER_PATH>, Generated::MBezierPath> {
public:
    // "bezier_paths.xml" of the scene's folder (I/O); also stores every path's name.
    bool LoadGroup(const TSceneGuid& scene) override;
    // Among the paths of every scene loaded so far, exactly by name; the scene loaded last
    // wins. The record part of `path` is written on true, unchanged on false.
    bool FindBezierPathByName(const std::string& name, Generated::MBezierPath& path);

    CReversedBezierPathStorage& GetReversed() { return m_reversed; }

private:
    CReversedBezierPathStorage m_reversed;
};

}  // namespace VE
