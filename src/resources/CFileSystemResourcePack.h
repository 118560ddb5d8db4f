#pragma once
// Loose files below the base folder as a resource source. Every call reads the disk; there
// is no cache. Path components are matched ignoring case when the exact name is missing,
// and a path that would leave the base folder is refused with an error entry.

#include "resources/IResourcePack.h"

#include <optional>
#include <string>

namespace VE::Internal {

class CFileSystemResourcePack : public IResourcePack {
public:
    // Logs the base folder.
    explicit CFileSystemResourcePack(std::string baseFolder);

    void Open(const TPathTemplate& path) override;
    // Reads the first localised variant that exists, else the file itself (I/O, allocates);
    // a missing file gives an empty buffer and no log line.
    void GetResource(const TPathTemplate& path, TResourceBuffer& buffer, uint32_t& size) override;
    std::string GetResourceString(const TPathTemplate& path) override;
    // Whether the path exists as a file or a folder; no localised variants.
    bool FileExists(const TPathTemplate& path) override;
    bool FolderExists(const TPathTemplate& path) override;
    std::string LocalizeResourceName(const TPathTemplate& path) override;
    bool EnumFolders(const TPathTemplate& path, std::set<std::string>& names) override;
    bool EnumFiles(const TPathTemplate& path, std::set<std::string>& names) override;

    // The first localised variant of the path that exists on disk, else the normalised path.
    // Does I/O: up to four existence tests.
    std::string LocalizeFileName(const TPathTemplate& path) const;

private:
    // False, with an error entry, for a path that would leave the base folder.
    bool StaysInside(const TPathTemplate& path) const;
    // Where the path lies on disk; none for a path that would leave the base folder. Does I/O.
    std::optional<std::string> FullPath(const TPathTemplate& path) const;

    std::string m_baseFolder;
};

}  // namespace VE::Internal
