/*
 * Loads texture definitions from the "textures.xml" files of scenes and of item folders, and keeps
 * a second index from lower-cased path to uid. Both loaders find their files by walking the
 * locations and hand each one to LoadTextureFile, which stores records through Set, so the index
 * grows along with the storage. Lookups by path then go through FindUidByPath and fetch the
 * definition by uid.
 */
#include "data/TextureStorage.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/DataFolders.h"
#include "generated/MScene.h"
#include "platform/AsciiCase.h"
#include "interfaces/IResourcePack.h"
#include "xml/XmlError.h"
#include "xml/XmlReader.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

void CTextureStorageBase::Set(const TTextureGuid& uid, const TTextureInfoPtr& definition) {
    // The call is qualified to reach the base version; unqualified, it would call this override
    // again without end.
    CFlatStorage::Set(uid, definition);
    // Paths that differ only in case share one entry: after "Tex/A.png" and "tex/a.png" the index
    // names the later uid, while both definitions stay reachable by their own uids. A null
    // definition is stored but has no path to index.
    if (definition) m_pathIndex[Platform::ToLowerAscii(definition->GetPath().GetString())] = uid;
}

bool CTextureStorageBase::FindUidByPath(const std::string& path, TTextureGuid& uid) const {
    // Every sprite made by path looks here: the lowered key goes into a buffer kept per
    // thread rather than a new string each time.
    thread_local std::string key;
    Platform::ToLowerAscii(path, key);
    const auto it = m_pathIndex.find(key);
    if (it == m_pathIndex.end()) return false;
    uid = it->second;
    return true;
}

void CTextureStorageBase::LoadTextureFile(const TPathTemplate& folder, const std::string& rootName,
                                          const std::string& identification) {
    ReadXmlRecords(folder.Join("textures.xml"), rootName, "Texture", identification, [&](pugi::xml_node element) {
        auto definition = std::make_shared<CTextureInfo>(folder);
        definition->Load(element);
        // Must follow Load, because the uid and the path that Set indexes are read from the
        // finished definition.
        Set(definition->uid, definition);
    });
}

namespace {

// A folder counts as a scene folder when its "scene.xml" has a "Scene" root that loads as a
// scene record.
bool IsSceneFolder(IResourcePack& pack, const TPathTemplate& folder) {
    const TPathTemplate sceneFile = folder.Join("scene.xml");
    if (!pack.FileExists(sceneFile)) return false;
    CXmlReader reader(sceneFile, "Scene");
    if (!reader.GetRoot()) return false;
    try {
        Generated::MScene scene;
        scene.Load(reader.GetRoot());
    } catch (const XXmlError&) {
        return false;
    }
    return true;
}

}  // namespace

bool CTextureStorage::Load(const TPathTemplate&) {
    IResourcePack* pack = GetResourcePack();
    if (pack) {
        ForEachLocation([&](const std::string& location, const std::set<std::string>& folders) {
            for (const std::string& scene : folders) {
                if (!IsSceneFolderName(scene)) continue;
                const TPathTemplate sceneFolder = TPathTemplate(kLocationsFolder).Join(location).Join(scene);
                const TPathTemplate texFolder = sceneFolder.Join("tex");
                // The scene record is checked first, so a "textures.xml" below a folder without a
                // valid scene is left unread.
                if (!IsSceneFolder(*pack, sceneFolder) || !pack->FileExists(texFolder.Join("textures.xml"))) continue;
                // The identification leaves out the common root, as in
                // "harbor/pier/tex/textures.xml".
                LoadTextureFile(texFolder, "Scene", location + "/" + scene + "/tex/textures.xml");
            }
        });
    }
    GetAppLog() << "TexCache XML: Loaded " << Count() << " texture definitions";
    return true;
}

bool CItemTextureStorage::Load(const TPathTemplate&) {
    IResourcePack* pack = GetResourcePack();
    const std::set<std::string> locations = ListResourceFolders(kLocationsFolder);
    GetAppLog() << "ItemTexCache: Loading item texture definitions";
    for (const std::string& location : locations) {
        const TPathTemplate folder = TPathTemplate(kLocationsFolder).Join(location).Join("items").Join("tex");
        // Without a pack every location is skipped, and the load still ends with a logged count
        // and true.
        if (!pack || !pack->FileExists(folder.Join("textures.xml"))) continue;
        LoadTextureFile(folder, "ItemTextures", location + "/items/tex/textures.xml");
    }
    GetAppLog() << "ItemTexCache XML: Loaded " << Count() << " texture definitions";
    return true;
}

TTextureInfoPtr CItemTextureStorage::FindByPath(const TPathTemplate& path) const {
    for (const auto& [uid, definition] : *this) {
        // Compares the text as it stands, case included, unlike the lower-cased index.
        if (definition && definition->GetPath().GetString() == path.GetString()) return definition;
    }
    return nullptr;
}

}  // namespace VE

