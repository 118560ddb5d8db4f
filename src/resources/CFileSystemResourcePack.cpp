#include "resources/CFileSystemResourcePack.h"

#include "core/LogWriter.h"
#include "platform/FileSystem.h"
#include "resources/FileErrorLog.h"
#include "resources/ResourcePath.h"
#include "resources/ResourceString.h"

#include <algorithm>

namespace VE::Internal {

CFileSystemResourcePack::CFileSystemResourcePack(std::string baseFolder)
    : m_baseFolder(std::move(baseFolder)), m_index(m_baseFolder) {
    GetAppLog() << "File System Resource Pack: base=" << m_baseFolder;
}

void CFileSystemResourcePack::Open(const TPathTemplate&) {}

bool CFileSystemResourcePack::StaysInside(const TPathTemplate& path) {
    if (StaysInsideBaseFolder(Normalise(path))) return true;
    GetAppLog().BeginError() << "File System Resource Pack: path outside the base folder refused - "
                             << path.GetString();
    return false;
}

const std::string& CFileSystemResourcePack::Normalise(const TPathTemplate& path) {
    // NormaliseResourcePath into a buffer kept between requests.
    const std::string& text = path.GetString();
    m_normalised.assign(text, text.rfind("//:", 0) == 0 ? 3 : 0);
    std::replace(m_normalised.begin(), m_normalised.end(), '\\', '/');
    return m_normalised;
}

const std::string* CFileSystemResourcePack::FindLocalized() {
    // Every variant lies in the path's folder: without that folder there is nothing to try.
    const size_t slash = m_normalised.rfind('/');
    if (!m_index.IsFolder(std::string_view(m_normalised).substr(0, slash == std::string::npos ? 0 : slash)))
        return nullptr;
    m_variants = MakeNameVariants(m_normalised, Platform::GetLang());
    for (const TNameVariant& variant : m_variants)
        if (m_index.Find(variant.path, nullptr)) return &variant.path;
    return m_index.Find(m_normalised, nullptr) ? &m_normalised : nullptr;
}

std::string CFileSystemResourcePack::LocalizeFileName(const TPathTemplate& path) {
    if (!StaysInsideBaseFolder(Normalise(path))) return m_normalised;
    const std::string* found = FindLocalized();
    return found ? *found : m_normalised;
}

void CFileSystemResourcePack::GetResource(const TPathTemplate& path, TResourceBuffer& buffer, uint32_t& size) {
    size = 0;
    buffer.reset();
    if (!StaysInside(path)) return;
    const std::string* found = FindLocalized();
    std::string full;
    if (!found || !m_index.Find(*found, &full)) return;
    switch (Platform::LoadFile(full, buffer, size, FileErrorLog())) {
    case Platform::ELoadResult::Loaded: break;
    case Platform::ELoadResult::NotFound: break;  // removed since its folder was listed
    case Platform::ELoadResult::OpenFailed:
        GetAppLog().BeginError() << "OS.LoadFile: Exists but open error - " << full;
        break;
    }
}

std::string CFileSystemResourcePack::GetResourceString(const TPathTemplate& path) {
    return ReadResourceString(*this, path);
}

bool CFileSystemResourcePack::FileExists(const TPathTemplate& path) {
    return StaysInside(path) && m_index.Find(m_normalised, nullptr);
}

bool CFileSystemResourcePack::FolderExists(const TPathTemplate& path) { return FileExists(path); }

std::string CFileSystemResourcePack::LocalizeResourceName(const TPathTemplate& path) { return LocalizeFileName(path); }

bool CFileSystemResourcePack::EnumFolders(const TPathTemplate& path, std::set<std::string>& names) {
    return StaysInside(path) && m_index.List(m_normalised, Platform::EEntryKind::Folder, names);
}

bool CFileSystemResourcePack::EnumFiles(const TPathTemplate& path, std::set<std::string>& names) {
    return StaysInside(path) && m_index.List(m_normalised, Platform::EEntryKind::File, names);
}

void CFileSystemResourcePack::RescanLooseFiles() { m_index.Rescan(); }

}  // namespace VE::Internal
