/*
 * Serves resources from loose files: the folder index answers which names exist, and
 * Platform::LoadFile fetches the bytes. A request's path is normalised and checked to stay below
 * the base folder before the index sees it. GetResource and the name localising then use
 * FindLocalized, which prefers platform and language variants to the plain file. That search
 * writes into the shared m_variant, so its result has to be used or copied before the next search.
 */
#include "resources/CFileSystemResourcePack.h"

#include "core/LogWriter.h"
#include "platform/FileSystem.h"
#include "resources/FileErrorLog.h"
#include "resources/ResourcePath.h"
#include "resources/ResourceString.h"

namespace VE::Internal {

CFileSystemResourcePack::CFileSystemResourcePack(std::string baseFolder)
    : m_baseFolder(std::move(baseFolder)),
      m_index(m_baseFolder),
      m_platform(Platform::GetPlatformName()),
      m_lang(Platform::GetLang()) {
    GetAppLog() << "File System Resource Pack: base=" << m_baseFolder;
}

void CFileSystemResourcePack::Open(const TPathTemplate&) {}

bool CFileSystemResourcePack::StaysInside(const TPathTemplate& path, std::string_view normalised) {
    if (StaysInsideBaseFolder(normalised)) return true;
    GetAppLog().BeginError() << "File System Resource Pack: path outside the base folder refused - "
                             << path.GetString();
    return false;
}

std::optional<std::string_view> CFileSystemResourcePack::FindLocalized(std::string_view normalised) {
    // Every variant lies in the path's folder: without that folder there is nothing to try.
    const size_t slash = normalised.rfind('/');
    // For "ui/menu.png" this asks about "ui"; a name without a slash asks with an empty path.
    if (!m_index.IsFolder(normalised.substr(0, slash == std::string_view::npos ? 0 : slash))) return std::nullopt;
    const size_t extension = ExtensionStart(normalised);
    // The loop order is the priority: the first variant that exists wins, and the plain name is
    // tried only after all of them have failed.
    for (size_t i = 0; i < kNameVariantCount; ++i) {
        WriteNameVariant(i, normalised.substr(0, extension), normalised.substr(extension), m_platform, m_lang,
                         m_variant);
        if (m_index.Find(m_variant, nullptr)) return std::string_view(m_variant);
    }
    if (m_index.Find(normalised, nullptr)) return normalised;
    return std::nullopt;
}

std::string CFileSystemResourcePack::LocalizeFileName(const TPathTemplate& path) {
    const std::string_view normalised = NormalisePathText(path.GetString());
    // The silent check is used here: a path that leaves the base folder comes back normalised,
    // without an error entry.
    if (!StaysInsideBaseFolder(normalised)) return std::string(normalised);
    // Copied into a string because the view may point into m_variant, which the next search
    // overwrites.
    return std::string(FindLocalized(normalised).value_or(normalised));
}

void CFileSystemResourcePack::GetResource(const TPathTemplate& path, TResourceBuffer& buffer, uint32_t& size) {
    // Cleared before the early returns, so a refused or missing path cannot leave an earlier
    // resource's bytes with the caller.
    size = 0;
    buffer.reset();
    const std::string_view normalised = NormalisePathText(path.GetString());
    if (!StaysInside(path, normalised)) return;
    const std::optional<std::string_view> found = FindLocalized(normalised);
    std::string full;
    // FindLocalized only tests for existence; this second lookup of the name it chose fetches the
    // full path that LoadFile needs.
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

// A file present only as a localised variant answers false here, although GetResource would read
// it.
bool CFileSystemResourcePack::FileExists(const TPathTemplate& path) {
    const std::string_view normalised = NormalisePathText(path.GetString());
    return StaysInside(path, normalised) && m_index.Find(normalised, nullptr);
}

bool CFileSystemResourcePack::FolderExists(const TPathTemplate& path) { return FileExists(path); }

std::string CFileSystemResourcePack::LocalizeResourceName(const TPathTemplate& path) { return LocalizeFileName(path); }

bool CFileSystemResourcePack::EnumFolders(const TPathTemplate& path, std::set<std::string>& names) {
    const std::string_view normalised = NormalisePathText(path.GetString());
    // The check comes first, so a refused path never reaches the index and leaves the names
    // untouched.
    return StaysInside(path, normalised) && m_index.List(normalised, Platform::EEntryKind::Folder, names);
}

bool CFileSystemResourcePack::EnumFiles(const TPathTemplate& path, std::set<std::string>& names) {
    const std::string_view normalised = NormalisePathText(path.GetString());
    return StaysInside(path, normalised) && m_index.List(normalised, Platform::EEntryKind::File, names);
}

void CFileSystemResourcePack::RescanLooseFiles() { m_index.Rescan(); }

}  // namespace VE::Internal
