#include "resources/LooseFileIndex.h"

#include "platform/AsciiCase.h"
#include "resources/FileErrorLog.h"

#include <chrono>
#include <vector>

namespace VE::Internal {

using Platform::EEntryKind;

namespace {

// A folder whose entries changed less than this before it was listed may change again
// within the same tick of the file system's clock without its stamp changing.
constexpr int64_t kTrustedAgeSeconds = 2;

bool RecentlyChanged(const Platform::TFolderStamp& stamp) {
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return stamp.changeSeconds + kTrustedAgeSeconds >= now;
}

// The path joined with a name below it.
void Append(std::string& path, std::string_view name) {
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(name);
}

}  // namespace

CLooseFileIndex::CLooseFileIndex(std::string baseFolder) : m_baseFolder(std::move(baseFolder)) {}

CLooseFileIndex::~CLooseFileIndex() = default;

CLooseFileIndex::TFolder* CLooseFileIndex::Listing(std::unique_ptr<TFolder>& listing) {
    if (listing) return listing.get();
    // Stamp first: a change during the listing then shows at the next rescan.
    const std::optional<Platform::TFolderStamp> stamp = Platform::GetFolderStamp(m_path, FileErrorLog());
    std::vector<Platform::TFolderEntry> entries;
    if (!stamp || !Platform::ListFolderEntries(m_path, entries, FileErrorLog())) return nullptr;
    auto folder = std::make_unique<TFolder>();
    folder->stamp = *stamp;
    folder->recent = RecentlyChanged(*stamp);
    for (Platform::TFolderEntry& found : entries) {
        TEntry& entry = folder->byName[found.name];
        entry.name = std::move(found.name);
        entry.kind = found.kind;
        TEntry*& lower = folder->byLowerName[Platform::ToLowerAscii(entry.name)];
        if (!lower || entry.name < lower->name) lower = &entry;
    }
    listing = std::move(folder);
    return listing.get();
}

CLooseFileIndex::TEntry* CLooseFileIndex::FindEntry(TFolder& folder, std::string_view component) {
    m_key.assign(component);
    const auto exact = folder.byName.find(m_key);
    if (exact != folder.byName.end()) return &exact->second;
    Platform::ToLowerAscii(component, m_key);
    const auto lower = folder.byLowerName.find(m_key);
    return lower == folder.byLowerName.end() ? nullptr : lower->second;
}

bool CLooseFileIndex::Walk(std::string_view relative, EEntryKind& kind, TFolder*& folder) {
    m_path.assign(m_baseFolder);
    folder = Listing(m_root);
    kind = EEntryKind::Folder;
    for (size_t start = 0; start <= relative.size();) {
        size_t slash = relative.find('/', start);
        if (slash == std::string_view::npos) slash = relative.size();
        const std::string_view component = relative.substr(start, slash - start);
        start = slash + 1;
        // "a//b" and "a/./b" name "a/b" on disk too.
        if (component.empty() || component == ".") continue;
        if (!folder) return false;  // a component below a file, or a folder that cannot be listed
        TEntry* entry = FindEntry(*folder, component);
        if (!entry) {
            // No entry has such a name: asking the disk reports why, as a path that long does.
            if (component.size() > Platform::kMaxNameLength) {
                Append(m_path, component);
                Platform::PathExists(m_path, FileErrorLog());
            }
            return false;
        }
        Append(m_path, entry->name);
        kind = entry->kind;
        folder = kind == EEntryKind::Folder ? Listing(entry->listing) : nullptr;
    }
    // A folder that went away or cannot be listed counts as missing.
    return kind != EEntryKind::Folder || folder;
}

std::optional<EEntryKind> CLooseFileIndex::Find(std::string_view relative, std::string* onDisk) {
    EEntryKind kind;
    TFolder* folder;
    if (!Walk(relative, kind, folder)) return std::nullopt;
    if (onDisk) *onDisk = m_path;
    return kind;
}

bool CLooseFileIndex::IsFolder(std::string_view relative) {
    const auto known = m_folderAnswers.find(relative);
    if (known != m_folderAnswers.end()) return known->second;
    const bool folder = Find(relative, nullptr) == EEntryKind::Folder;
    m_folderAnswers.emplace(m_folderAnswerPaths.emplace_back(relative), folder);
    return folder;
}

bool CLooseFileIndex::List(std::string_view relative, EEntryKind kind, std::set<std::string>& names) {
    EEntryKind found;
    TFolder* folder;
    if (!Walk(relative, found, folder) || !folder) return false;
    for (const auto& [name, entry] : folder->byName)
        if (entry.kind == kind) names.insert(Platform::ToLowerAscii(name));
    return true;
}

void CLooseFileIndex::Rescan() {
    m_folderAnswers.clear();
    m_folderAnswerPaths.clear();
    Rescan(m_root, m_baseFolder);
}

void CLooseFileIndex::Rescan(std::unique_ptr<TFolder>& listing, const std::string& path) {
    if (!listing) return;
    const std::optional<Platform::TFolderStamp> stamp = Platform::GetFolderStamp(path, FileErrorLog());
    if (!stamp || *stamp != listing->stamp || listing->recent) {
        listing.reset();
        return;
    }
    for (auto& [name, entry] : listing->byName) {
        if (!entry.listing) continue;
        std::string child = path;
        Append(child, name);
        Rescan(entry.listing, child);
    }
}

}  // namespace VE::Internal
