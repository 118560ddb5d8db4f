#pragma once
// What lies below the base folder, kept in memory so that a request costs no system call:
// each folder is listed the first time a path reaches it. Rescan compares every listed
// folder's stamp with the disk and forgets the listings of folders whose entries changed
// (and of those changed too recently for their stamp to tell), so files added, removed or
// renamed meanwhile count from then on. A listed file that went away is found missing when
// it is opened.
//
// Names match as written first, else ignoring ASCII case (the smallest such name when
// several match, so the choice does not depend on the listing order): the data's names are
// not case-sensitive, Linux's are.

#include "platform/FileSystem.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace VE::Internal {

class CLooseFileIndex {
public:
    explicit CLooseFileIndex(std::string baseFolder);
    ~CLooseFileIndex();

    // The entry a normalised relative path names: its kind, and its path on disk (the base
    // folder joined with the names as they are written there) into `onDisk` when given.
    // Lists the folders the path reaches that are not listed yet (I/O only then).
    std::optional<Platform::EEntryKind> Find(std::string_view relative, std::string* onDisk);
    // Whether the path names a folder; as Find, the answer kept until the next rescan (one
    // hash lookup when asked again).
    bool IsFolder(std::string_view relative);
    // Adds the lower-cased names of the folder's entries of that kind to the set; false when
    // the path is no folder.
    bool List(std::string_view relative, Platform::EEntryKind kind, std::set<std::string>& names);
    // Compares each listed folder's stamp with the disk (one test per listed folder) and
    // forgets the listings that may be out of date.
    void Rescan();

private:
    struct TFolder;
    struct TEntry {
        std::string name;
        Platform::EEntryKind kind = Platform::EEntryKind::Other;
        std::unique_ptr<TFolder> listing;  // a folder's, once listed
    };
    struct TFolder {
        Platform::TFolderStamp stamp;
        bool recent = false;  // changed too shortly before it was listed for its stamp to tell
        std::unordered_map<std::string, TEntry> byName;
        std::unordered_map<std::string, TEntry*> byLowerName;  // the smallest name of each
    };

    // Walks the folders the path names to its entry, listing them as needed: its kind, the
    // listing when it is a folder (null otherwise), its path on disk in m_path. False when
    // there is no such entry.
    bool Walk(std::string_view relative, Platform::EEntryKind& kind, TFolder*& folder);
    // The entry of the folder named by the component; null when none.
    TEntry* FindEntry(TFolder& folder, std::string_view component);
    // The folder's listing, listing it when needed (the folder's path on disk in m_path).
    TFolder* Listing(std::unique_ptr<TFolder>& listing);
    void Rescan(std::unique_ptr<TFolder>& listing, const std::string& path);

    std::string m_baseFolder;
    std::unique_ptr<TFolder> m_root;
    // By the path as asked, looked up without a copy; the keys' texts live in the deque,
    // which never moves them.
    std::unordered_map<std::string_view, bool> m_folderAnswers;
    std::deque<std::string> m_folderAnswerPaths;
    // Buffers kept between requests so that a request does not allocate.
    std::string m_key, m_path;
};

}  // namespace VE::Internal
