#pragma once
// The pack file "resources.bin" as a resource source. Opening reads the whole index and maps
// the file read-only; every request is then answered from memory. The pack is required: a
// missing or broken pack leaves the source empty with the error entry that start-up writes
// before it ends the program.

#include "platform/MappedFile.h"
#include "interfaces/IResourcePack.h"
#include "resources/PackIndex.h"

#include <string>

namespace VE::Internal {

class CResourcePack : public IResourcePack {
public:
    using Folder_t = CPackIndex::Folder_t;
    using Entry_t = CPackIndex::Entry_t;

    // Opens the pack at once (I/O), then logs its localisation codes. The map function is
    // the file mapping's (tests make it fail).
    explicit CResourcePack(const std::string& packPath);
    CResourcePack(const std::string& packPath, Platform::CMappedFile::TMapFunction map);

    // Replaces the open pack; a missing or broken file leaves no pack and sets the error.
    void Open(const TPathTemplate& path) override;
    // The error entry of the last Open ("Can't open pack " and the path, or "[ResPack]
    // Broken pack file (" and the reason); empty while a pack is open.
    const std::string& GetOpenError() const { return m_openError; }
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
    // Closes what is open and keeps the error entry.
    void Fail(std::string entry);
    // The entry of the first localised variant of the path the pack holds (logged), else of
    // the path itself; null when neither. The variant's name, in the path's case, goes to
    // `variant` when one is taken. Per request: a hash lookup or two and no allocation when
    // the name has no variants in the pack.
    const Entry_t* FindLocalized(const std::string& path, std::string* variant);

    std::string m_packPath;
    std::string m_openError;
    Platform::CMappedFile m_file;
    CPackIndex m_index;
    // Lower-cased, as the lookups compare.
    std::string m_platform;
    std::string m_lang;
    // The requested path lower-cased and the variant names tried, kept between requests for
    // their memory.
    std::string m_lowered;
    std::string m_variant;
};

}  // namespace VE::Internal
