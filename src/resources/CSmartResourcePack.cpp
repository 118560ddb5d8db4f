/*
 * Answers resource requests from two sources, asking the loose files first and the pack second.
 * Single reads and existence questions go on to the pack only when the loose source has nothing,
 * while folder listings merge both. Localising a name asks the loose source alone.
 * CreateResourcePack builds the pair and hands it out only when the pack has opened; otherwise the
 * caller gets null and the error text.
 */
#include "resources/CSmartResourcePack.h"

#include "interfaces/IApplication.h"

namespace VE {

namespace Internal {

CSmartResourcePack::CSmartResourcePack(const std::string& baseFolder, const std::string& packPath) {
    m_loose = std::make_unique<CFileSystemResourcePack>(baseFolder);
    m_pack = std::make_unique<CResourcePack>(packPath);
}

void CSmartResourcePack::Open(const TPathTemplate& path) {
    m_loose->Open(path);
    m_pack->Open(path);
}

void CSmartResourcePack::GetResource(const TPathTemplate& path, TResourceBuffer& buffer, uint32_t& size) {
    // The size alone decides the fallback, so a value left over from the caller must not pass for
    // a loaded loose file.
    size = 0;
    m_loose->GetResource(path, buffer, size);
    if (size == 0) m_pack->GetResource(path, buffer, size);
}

std::string CSmartResourcePack::GetResourceString(const TPathTemplate& path) {
    std::string text = m_loose->GetResourceString(path);
    if (text.empty()) text = m_pack->GetResourceString(path);
    // Stripped after the choice, so the mark goes whichever source gave the text: EF BB BF 41
    // becomes "A".
    if (text.size() > 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

bool CSmartResourcePack::FileExists(const TPathTemplate& path) {
    return m_loose->FileExists(path) || m_pack->FileExists(path);
}

bool CSmartResourcePack::FolderExists(const TPathTemplate& path) {
    return m_loose->FolderExists(path) || m_pack->FolderExists(path);
}

std::string CSmartResourcePack::LocalizeResourceName(const TPathTemplate& path) {
    return m_loose->LocalizeFileName(path);
}

bool CSmartResourcePack::EnumFolders(const TPathTemplate& path, std::set<std::string>& names) {
    // Both calls run before the results are joined; a direct || would skip the pack's names
    // whenever the loose folder exists.
    const bool loose = m_loose->EnumFolders(path, names);
    const bool packed = m_pack->EnumFolders(path, names);
    return loose || packed;
}

bool CSmartResourcePack::EnumFiles(const TPathTemplate& path, std::set<std::string>& names) {
    const bool loose = m_loose->EnumFiles(path, names);
    const bool packed = m_pack->EnumFiles(path, names);
    return loose || packed;
}

}  // namespace Internal

std::unique_ptr<IResourcePack> CreateResourcePack(const std::string& packPath, std::string& error) {
    IApplication* application = GetApplication();
    const std::string baseFolder = application ? application->GetBaseDirectory() : std::string();
    auto files = std::make_unique<Internal::CSmartResourcePack>(baseFolder, packPath);
    error = files->GetOpenError();
    if (!error.empty()) return nullptr;
    return files;
}

}  // namespace VE
