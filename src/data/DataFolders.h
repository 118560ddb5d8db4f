#pragma once
// The layout of the game's data below "data/locations" as the loaders walk it: location
// folders, and below them scene folders (every sub-folder but "items", "quests" and
// "strings"). Listings come lower-cased and sorted from the resource file system.

#include "core/PathTemplate.h"

#include <functional>
#include <set>
#include <string>

namespace VE {

inline constexpr const char* kLocationsFolder = "data/locations";

// Sub-folder names of a folder, empty when it cannot be listed.
std::set<std::string> ListResourceFolders(const TPathTemplate& folder);

// Every location in byte order with all its sub-folders; a location whose folder cannot be
// listed is skipped. I/O.
void ForEachLocation(const std::function<void(const std::string& location, const std::set<std::string>& folders)>& visit);

// The sub-folders of a location that are not its items, quests or strings.
bool IsSceneFolderName(const std::string& name);

}  // namespace VE
