#pragma once
// Loose files below the base folder as a resource source. What the folders hold is kept in
// an index (CLooseFileIndex): a request reads the disk only for a file's bytes and for
// folders not listed yet; RescanLooseFiles brings the index up to date. Path components are
// matched ignoring case when the exact name is missing, and a path that would leave the
// base folder is refused with an error entry.

#include "interfaces/IResourcePack.h"
#include "resources/LooseFileIndex.h"
#include "resources/ResourcePath.h"

#include <optional>
#include <string>
#include <string_view>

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
    void RescanLooseFiles() override;

    // The first localised variant of the path that exists on disk, else the normalised path.
    // No I/O once the path's folder is listed.
    std::string LocalizeFileName(const TPathTemplate& path);

private:
    // False, with an error entry naming the path, for one whose normalised text
    // (NormalisePathText) would leave the base folder.
    bool StaysInside(const TPathTemplate& path, std::string_view normalised);
    // The first localised variant of the normalised path that exists (its text in m_variant,
    // valid until the next request), else the path when it exists; none when neither does.
    std::optional<std::string_view> FindLocalized(std::string_view normalised);

    std::string m_baseFolder;
    CLooseFileIndex m_index;
    const std::string m_platform;
    const std::string m_lang;
    // Kept between requests so that trying the variants allocates nothing.
    std::string m_variant;
};

}  // namespace VE::Internal
