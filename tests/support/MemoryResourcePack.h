/*
 * Serves reads, existence checks and listings from one map, which Add fills, replacing the bytes
 * of a path already there. Folders are not stored but derived from the slashes in the file paths,
 * so a listing shows a sub-folder only through a file below it. Open does nothing and names come
 * back unlocalised.
 */
#pragma once
// A resource source over an in-memory map of path -> bytes, for tests of the readers that
// sit on top of the resource file system. Paths are matched exactly as given.

#include "interfaces/IResourcePack.h"

#include <cstring>
#include <map>
#include <string>

namespace VE::Test {

class MemoryResourcePack : public IResourcePack {
public:
    void Add(const std::string& path, const std::string& bytes) { m_files[path] = bytes; }

    void Open(const TPathTemplate&) override {}
    void GetResource(const TPathTemplate& path, TResourceBuffer& buffer, uint32_t& size) override {
        // Reset first, so a missing path leaves a null buffer and size 0, while an empty file
        // gives a non-null buffer with size 0.
        size = 0;
        buffer.reset();
        auto it = m_files.find(path.GetString());
        if (it == m_files.end()) return;
        // One byte extra holds a closing zero that the size leaves out: "abc" takes 4 bytes and
        // reports 3.
        buffer.reset(new unsigned char[it->second.size() + 1]);
        std::memcpy(buffer.get(), it->second.data(), it->second.size());
        buffer[it->second.size()] = 0;
        size = uint32_t(it->second.size());
    }
    std::string GetResourceString(const TPathTemplate& path) override {
        auto it = m_files.find(path.GetString());
        return it == m_files.end() ? std::string() : it->second;
    }
    bool FileExists(const TPathTemplate& path) override { return m_files.count(path.GetString()) != 0; }
    bool FolderExists(const TPathTemplate& path) override { return !Children(path, true).empty(); }
    std::string LocalizeResourceName(const TPathTemplate& path) override { return path.GetString(); }
    bool EnumFolders(const TPathTemplate& path, std::set<std::string>& names) override {
        return Collect(path, true, names);
    }
    bool EnumFiles(const TPathTemplate& path, std::set<std::string>& names) override {
        return Collect(path, false, names);
    }

private:
    // Names directly below the folder: sub-folders or files.
    std::set<std::string> Children(const TPathTemplate& folder, bool folders) const {
        std::set<std::string> names;
        // The slash keeps "ui" from matching "uix/a.png"; an empty folder is the root and matches
        // every path.
        const std::string prefix = folder.GetString().empty() ? "" : folder.GetString() + "/";
        for (const auto& [path, bytes] : m_files) {
            if (path.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string rest = path.substr(prefix.size());
            const size_t slash = rest.find('/');
            // For "ui", the path "ui/btn/a.png" gives the sub-folder "btn" and "ui/b.png" the file
            // "b.png"; the set merges repeated sub-folders.
            if (folders && slash != std::string::npos) names.insert(rest.substr(0, slash));
            if (!folders && slash == std::string::npos) names.insert(rest);
        }
        return names;
    }
    bool Collect(const TPathTemplate& folder, bool folders, std::set<std::string>& names) const {
        // Both kinds are checked, so a folder with files alone still gives true when asked for
        // sub-folders, adding no names.
        if (Children(folder, true).empty() && Children(folder, false).empty()) return false;
        for (const std::string& name : Children(folder, folders)) names.insert(name);
        return true;
    }

    std::map<std::string, std::string> m_files;
};

}  // namespace VE::Test
