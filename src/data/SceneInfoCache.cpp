/*
 * Fills the scene list from the resource tree: for each location it tries the folders whose names
 * pass IsSceneFolderName, reads "scene.xml" and stores one item under the uid found inside. The
 * folder supplies the item's name, the XML its type and both uids.
 */
#include "data/SceneInfoCache.h"

#include "core/LogWriter.h"
#include "data/DataFolders.h"
#include "generated/MScene.h"
#include "platform/AsciiCase.h"
#include "xml/XmlReader.h"
#include "xml/XmlRecordLoader.h"

namespace VE {

bool CSceneInfoCache::Load(const TPathTemplate&) {
    ForEachLocation([this](const std::string& location, const std::set<std::string>& folders) {
        const TPathTemplate locationFolder = TPathTemplate(kLocationsFolder).Join(location);
        GetAppLog() << "SceneInfoCache.LoadStorage " << locationFolder.GetString();
        for (const std::string& folder : folders) {
            if (!IsSceneFolderName(folder)) continue;
            const TPathTemplate sceneFile = locationFolder.Join(folder).Join("scene.xml");
            RunXmlLoadStep(sceneFile.GetString(), [&] {
                CXmlReader reader(sceneFile, "Scene");
                // No "Scene" root ends this step only, so the folder gets no item and the loop
                // goes on.
                if (!reader.GetRoot()) return;
                Generated::MScene scene;
                scene.Load(reader.GetRoot());
                auto item = std::make_shared<TSceneInfoCacheItem>();
                // Location "Harbor" with folder "Pier" gives "harbor/pier"; IsOfStoryline compares
                // the part before the slash.
                item->name = Platform::ToLowerAscii(location + "/" + folder);
                item->scenetype = int32_t(scene.scenetype);
                item->uid = scene.uid;
                item->parentuid = scene._parentuid;
                Set(item->uid, item);
            });
        }
    });
    return Count() > 0;
}

}  // namespace VE
