/*
 * Reads a scene's record files into grouped storages. ReadSceneGroupFile finds the file and walks
 * its elements, LoadSceneRecords turns each into a stored record, and the LoadGroup methods supply
 * the file and element names. Bezier paths use the after-store callback to fill a second storage
 * from name to GUID, which the search by name goes through first.
 */
#include "data/SceneGroupedStorages.h"

#include "interfaces/Services.h"
#include "core/AbstractMethodCall.h"
#include "data/DataFolders.h"
#include "data/SceneInfoCache.h"
#include "interfaces/IResourcePack.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

bool ReadSceneGroupFile(const TSceneGuid& scene, const char* fileName, const char* rootName, const char* recordName,
                        const std::function<void(pugi::xml_node)>& visit) {
    // The folder name comes from the scene list, so the list must be loaded before any scene file
    // can be found.
    const CSceneInfoCache* sceneList = GetSceneList();
    IResourcePack* pack = GetResourcePack();
    std::shared_ptr<TSceneInfoCacheItem> info;
    if (!sceneList || !pack || !sceneList->TryGet(scene, info) || !info) return false;
    const TPathTemplate path = TPathTemplate(std::string(kLocationsFolder) + "/" + info->name).Join(fileName);
    if (!pack->FileExists(path)) return false;
    // Kept outside the lambda because the step's own result does not tell whether the root was
    // there. A file with a root but no records gives true.
    bool hasRoot = false;
    const bool read = RunXmlLoadStep(path.GetString(), [&] {
        CXmlReader reader(path, rootName);
        hasRoot = bool(reader.GetRoot());
        // A null pugixml node has no children, so without a root this loop runs zero times.
        for (pugi::xml_node element : reader.GetRoot().children(recordName)) visit(element);
    });
    return read && hasRoot;
}

namespace {

// Records held by value under their uid; `stored` runs after each record is kept.
template <class TStorage, class TRecord, class TStored>
bool LoadSceneRecords(TStorage& storage, const TSceneGuid& scene, const char* fileName, const char* rootName,
                      const char* recordName, TStored stored) {
    return ReadSceneGroupFile(scene, fileName, rootName, recordName, [&](pugi::xml_node element) {
        TRecord record;
        record.Load(element);
        storage.Set(scene, record.uid, record);
        // Runs only after Set, so the callback can rely on the record being in the storage.
        stored(record);
    });
}

}  // namespace

bool CPairHiddenStorage::LoadGroup(const TSceneGuid& scene) {
    return LoadSceneRecords<CPairHiddenStorage, Generated::MPairHidden>(*this, scene, kFileName, "PairHiddens",
                                                                       "PairHidden", [](const auto&) {});
}

bool CCardinalHiddenStorage::LoadGroup(const TSceneGuid& scene) {
    return LoadSceneRecords<CCardinalHiddenStorage, Generated::MCardinalHidden>(
        *this, scene, kFileName, "CardinalHiddens", "CardinalHidden", [](const auto&) {});
}

// Names have no file of their own; CBezierPathsStorage::LoadGroup supplies them while it reads the
// paths.
bool CReversedBezierPathStorage::LoadGroup(const TSceneGuid&) { throw XAbstractMethodCall(); }

bool CBezierPathsStorage::LoadGroup(const TSceneGuid& scene) {
    return LoadSceneRecords<CBezierPathsStorage, Generated::MBezierPath>(
        *this, scene, "bezier_paths.xml", "BezierPaths", "BezierPath",
        [&](const Generated::MBezierPath& path) { m_reversed.Set(scene, path.name, path.uid); });
}

bool CBezierPathsStorage::FindBezierPathByName(const std::string& name, Generated::MBezierPath& path) {
    GuidT<GUID_BEZIER_PATH> uid;
    // First name to GUID, then GUID to record; an unknown name returns before path is touched.
    if (!m_reversed.TryGetByKey(name, uid)) return false;
    return TryGetByKey(uid, path);
}

}  // namespace VE
