/*
 * Walks the location folders through the resource pack and hands each one to a callback with its
 * sub-folders. Without a pack the listing is empty and no callback runs.
 */
#include "data/DataFolders.h"

#include "interfaces/Services.h"
#include "interfaces/IResourcePack.h"

namespace VE {

std::set<std::string> ListResourceFolders(const TPathTemplate& folder) {
    std::set<std::string> names;
    if (IResourcePack* pack = GetResourcePack()) pack->EnumFolders(folder, names);
    return names;
}

void ForEachLocation(const std::function<void(const std::string&, const std::set<std::string>&)>& visit) {
    IResourcePack* pack = GetResourcePack();
    if (!pack) return;
    const TPathTemplate root(kLocationsFolder);
    for (const std::string& location : ListResourceFolders(root)) {
        // A fresh set for each location, so one location's folders never reach the next visit.
        std::set<std::string> folders;
        if (!pack->EnumFolders(root.Join(location), folders)) continue;
        visit(location, folders);
    }
}

bool IsSceneFolderName(const std::string& name) { return name != "items" && name != "quests" && name != "strings"; }

}  // namespace VE
