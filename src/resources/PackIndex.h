#pragma once
// The index of a pack file ("resources.bin"): a tree of folder records holding file
// entries, read once from the pack's bytes and searched by lower-cased path components.
// Entries are also found by their whole path in one hash lookup: each reachable entry's path
// is kept once, joined from its folders' names.
//
// Layout (little-endian, no padding): 4 bytes index position; the data area up to it; then
// the root folder record. Folder record: name length (1), name, sub-folder count (2), file
// count (2), the sub-folder records, the file records. File record: name length (1), name,
// offset (4), stored size (4), unpacked size (4), compressed flag (1).

#include "resources/ResourcePath.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace VE::Internal {

class CPackIndex {
public:
    // Folders nest at most this many levels below the root (level 0).
    static constexpr int kMaxFolderLevel = 10;

    struct Entry_t {
        std::string name;
        uint32_t offset = 0;
        uint32_t storedSize = 0;
        uint32_t unpackedSize = 0;
        bool compressed = false;
    };

    struct Folder_t {
        std::string name;
        std::map<std::string, std::unique_ptr<Folder_t>, std::less<>> subFolders;
        std::map<std::string, Entry_t, std::less<>> files;
        const Folder_t* parent = nullptr;
    };

    // Why a pack cannot be used.
    enum class EError { None, TooShort, ZeroIndexPosition, BadIndexPosition, IndexCutShort, NestedTooDeep };

    // Reads the header and the index from a whole pack file's bytes, replacing what was read
    // before; keeps no pointer into them. A record whose name is already taken replaces the
    // earlier one. Allocates the records.
    EError Read(const unsigned char* file, size_t size);

    // Where the index begins, which is where the data area ends.
    uint32_t GetIndexPosition() const { return m_indexPosition; }
    const Folder_t& GetRoot() const { return m_root; }

    // The entry a path names, or null; a path that names a folder, or goes on past a file's
    // name, has no entry. Components compare lower-cased; "/" and "\" both separate.
    const Entry_t* FindEntry(std::string_view name) const;
    // The same for a path already lower-cased with "/" as its only separator. Per request:
    // one hash lookup, no allocation.
    const Entry_t* FindLoweredEntry(std::string_view path) const;
    // FindLoweredEntry's entry, and whether HasNamesAfterComma holds for its path without
    // the extension: when it does not, no localised variant can stand in for the entry.
    struct TLookup {
        const Entry_t* entry = nullptr;
        bool stemHasVariants = false;
    };
    TLookup LookUp(std::string_view path) const;
    // Whether an entry's path begins with this lower-cased path followed by ",", as the
    // localised variants of a name do ("logo" for "logo,kx,-.png"). One hash lookup.
    bool HasNamesAfterComma(std::string_view path) const;
    // The folder a path names, or the folder holding the file it names; null when neither.
    const Folder_t* FindFolder(const std::string& name) const;

private:
    // Follows the components from the root, dropping a leading "data"; stops early at a
    // component that is a file of the current folder and leaves it in `pending` (none when
    // every component was walked). Null when a component names nothing.
    const Folder_t* WalkPath(CPathComponents& components, std::optional<std::string_view>& pending) const;

    // Adds the entries below the folder whose path, with a trailing "/", is `prefix`.
    void IndexPaths(const Folder_t& folder, std::string& prefix);

    Folder_t m_root;
    uint32_t m_indexPosition = 0;
    std::deque<std::string> m_paths;  // the texts the views below point into; a deque never moves them
    std::unordered_map<std::string_view, TLookup> m_entries;
    std::unordered_set<std::string_view> m_commaPrefixes;
};

// The reason as the broken-pack log entry names it, "zero index position" and the like.
const char* DescribePackError(CPackIndex::EError error);

}  // namespace VE::Internal
