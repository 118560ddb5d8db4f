#pragma once
// The application's resource file system: loose files first, the pack file second, so a
// loose file overrides the packed copy of the same resource.

#include "resources/CFileSystemResourcePack.h"
#include "resources/CResourcePack.h"

#include <memory>
#include <string>

namespace VE::Internal {

class CSmartResourcePack : public IResourcePack {
public:
    // Makes the loose source, then opens the pack. Does I/O.
    CSmartResourcePack(const std::string& baseFolder, const std::string& packPath);
    // The pack's error entry; empty while it is open.
    const std::string& GetOpenError() const { return m_pack->GetOpenError(); }

    void Open(const TPathTemplate& path) override;
    // Allocates; the loose file when it has bytes, else the pack's entry.
    void GetResource(const TPathTemplate& path, TResourceBuffer& buffer, uint32_t& size) override;
    // As GetResource, without a leading UTF-8 byte-order mark.
    std::string GetResourceString(const TPathTemplate& path) override;
    bool FileExists(const TPathTemplate& path) override;
    bool FolderExists(const TPathTemplate& path) override;
    std::string LocalizeResourceName(const TPathTemplate& path) override;
    // Both sources into the same set; true when either has the folder.
    bool EnumFolders(const TPathTemplate& path, std::set<std::string>& names) override;
    bool EnumFiles(const TPathTemplate& path, std::set<std::string>& names) override;
    void RescanLooseFiles() override { m_loose->RescanLooseFiles(); }

private:
    // Destroyed in reverse order: the loose source first, then the pack.
    std::unique_ptr<CResourcePack> m_pack;
    std::unique_ptr<CFileSystemResourcePack> m_loose;
};

}  // namespace VE::Internal
