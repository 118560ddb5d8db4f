#include "resources/CFileSystemResourcePack.h"

#include "core/LogWriter.h"
#include "platform/FileSystem.h"
#include "resources/FileErrorLog.h"
#include "resources/ResourcePath.h"
#include "resources/ResourceString.h"

namespace VE::Internal {

CFileSystemResourcePack::CFileSystemResourcePack(std::string baseFolder) : m_baseFolder(std::move(baseFolder)) {
    GetAppLog() << "File System Resource Pack: base=" << m_baseFolder;
}

void CFileSystemResourcePack::Open(const TPathTemplate&) {}

bool CFileSystemResourcePack::StaysInside(const TPathTemplate& path) const {
    if (StaysInsideBaseFolder(NormaliseResourcePath(path.GetString()))) return true;
    GetAppLog().BeginError() << "File System Resource Pack: path outside the base folder refused - "
                             << path.GetString();
    return false;
}

std::optional<std::string> CFileSystemResourcePack::FullPath(const TPathTemplate& path) const {
    if (!StaysInside(path)) return std::nullopt;
    return Platform::ResolvePathCase(m_baseFolder, NormaliseResourcePath(path.GetString()), FileErrorLog());
}

std::string CFileSystemResourcePack::LocalizeFileName(const TPathTemplate& path) const {
    const std::string normalised = NormaliseResourcePath(path.GetString());
    if (!StaysInsideBaseFolder(normalised)) return normalised;
    for (const TNameVariant& variant : MakeNameVariants(normalised, Platform::GetLang()))
        if (Platform::PathExists(Platform::ResolvePathCase(m_baseFolder, variant.path, FileErrorLog()), FileErrorLog()))
            return variant.path;
    return normalised;
}

void CFileSystemResourcePack::GetResource(const TPathTemplate& path, TResourceBuffer& buffer, uint32_t& size) {
    size = 0;
    buffer.reset();
    if (!StaysInside(path)) return;
    const std::string full = Platform::ResolvePathCase(m_baseFolder, LocalizeFileName(path), FileErrorLog());
    if (!Platform::PathExists(full, FileErrorLog())) return;
    switch (Platform::LoadFile(full, buffer, size, FileErrorLog())) {
    case Platform::ELoadResult::Loaded: break;
    case Platform::ELoadResult::NotFound: GetAppLog().BeginError() << "OS.LoadFile: Not found " << full; break;
    case Platform::ELoadResult::OpenFailed:
        GetAppLog().BeginError() << "OS.LoadFile: Exists but open error - " << full;
        break;
    }
}

std::string CFileSystemResourcePack::GetResourceString(const TPathTemplate& path) {
    return ReadResourceString(*this, path);
}

bool CFileSystemResourcePack::FileExists(const TPathTemplate& path) {
    const auto full = FullPath(path);
    return full && Platform::PathExists(*full, FileErrorLog());
}

bool CFileSystemResourcePack::FolderExists(const TPathTemplate& path) { return FileExists(path); }

std::string CFileSystemResourcePack::LocalizeResourceName(const TPathTemplate& path) { return LocalizeFileName(path); }

bool CFileSystemResourcePack::EnumFolders(const TPathTemplate& path, std::set<std::string>& names) {
    const auto full = FullPath(path);
    return full && Platform::ListFolders(*full, names, FileErrorLog());
}

bool CFileSystemResourcePack::EnumFiles(const TPathTemplate& path, std::set<std::string>& names) {
    const auto full = FullPath(path);
    return full && Platform::ListFiles(*full, names, FileErrorLog());
}

}  // namespace VE::Internal
