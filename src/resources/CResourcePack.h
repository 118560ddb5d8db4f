#pragma once
// The pack file "resources.bin" as a resource source. Opening reads the whole index and maps
// the file read-only; every request is then answered from memory. The pack is required: a
// missing or broken pack ends the program with exit code 1 after its error entry.

#include "platform/MappedFile.h"
#include "resources/IResourcePack.h"
#include "resources/PackIndex.h"

#include <string>

namespace VE::Internal {

class CResourcePack : public IResourcePack {
public:
    using Folder_t = CPackIndex::Folder_t;
    using Entry_t = CPackIndex::Entry_t;

    // Opens the pack at once (I/O), then logs its localisation codes.
    explicit CResourcePack(const std::string& packPath);

    // Replaces the open pack; ends the program when the file is missing or broken.
    void Open(const TPathTemplate& path) override;
    // Copies or decodes the entry into a new buffer (allocates); a missing entry logs an
    // error entry and gives an empty buffer.
    void GetResource(const TPathTemplate& path, TResourceBuffer& buffer, uint32_t& size) override;
    std::string GetResourceString(const TPathTemplate& path) override;
    bool FileExists(const TPathTemplate& path) override;
    bool FolderExists(const TPathTemplate& path) override;
    // The first localised variant the pack holds (logged), else the normalised path.
    std::string LocalizeResourceName(const TPathTemplate& path) override;
    bool EnumFolders(const TPathTemplate& path, std::set<std::string>& names) override;
    bool EnumFiles(const TPathTemplate& path, std::set<std::string>& names) override;

private:
    std::string m_packPath;
    Platform::CMappedFile m_file;
    CPackIndex m_index;
};

}  // namespace VE::Internal
