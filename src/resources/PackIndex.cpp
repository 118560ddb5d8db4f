/*
 * Turns the index of a pack into a tree of folders, then into hash tables keyed by whole path.
 * Read parses the records recursively through a bounded cursor, moves the finished tree into
 * m_root and has IndexPaths flatten it; a last pass marks the entries whose stem has comma
 * variants. Entry lookups use the tables, while FindFolder walks the tree. The tables hold views
 * into m_paths and pointers into m_root, so these are valid only together and Read rebuilds them
 * all.
 */
#include "resources/PackIndex.h"

#include "platform/AsciiCase.h"
#include "resources/ResourcePath.h"

#include <algorithm>
#include <cstring>

namespace VE::Internal {

namespace {

// Reads from a bounded byte range; every read past its end fails and leaves it failed.
class CPackCursor {
public:
    CPackCursor(const unsigned char* begin, const unsigned char* end) : m_at(begin), m_end(end) {}

    bool Bytes(void* out, size_t count) {
        // Compares the count with what is left instead of moving the pointer first, so no pointer
        // is ever formed past the end. A failed read copies nothing.
        if (!m_ok || size_t(m_end - m_at) < count) return m_ok = false;
        std::memcpy(out, m_at, count);
        m_at += count;
        return true;
    }
    template <class T>
    bool Number(T& value) {
        unsigned char bytes[sizeof(T)];
        if (!Bytes(bytes, sizeof bytes)) return false;
        value = 0;
        // Goes from the last byte to the first, as the lowest byte comes first in the file: 34 12
        // gives 0x12, then 0x1234. The result does not depend on the machine's byte order.
        for (size_t i = sizeof(T); i-- > 0;) value = T((value << 8) | bytes[i]);
        return true;
    }

private:
    const unsigned char* m_at;
    const unsigned char* m_end;
    bool m_ok = true;
};

// One name: a length byte, then that many bytes.
bool ReadPackName(CPackCursor& stream, std::string& name) {
    uint8_t length = 0;
    if (!stream.Number(length)) return false;
    name.resize(length);
    return stream.Bytes(name.data(), length);
}

// The chain reads the fields in the order they are stored, so its terms cannot be swapped. Any
// non-zero flag byte counts as compressed.
bool ReadEntry(CPackCursor& stream, CPackIndex::Entry_t& entry) {
    uint8_t compressed = 0;
    const bool ok = ReadPackName(stream, entry.name) && stream.Number(entry.offset) &&
                    stream.Number(entry.storedSize) && stream.Number(entry.unpackedSize) &&
                    stream.Number(compressed);
    entry.compressed = compressed != 0;
    return ok;
}

CPackIndex::EError ReadFolder(CPackCursor& stream, int level, CPackIndex::Folder_t& folder) {
    // Checked before anything is read, which bounds the recursion whatever the data says: a folder
    // at level 10 is still accepted, one at level 11 ends the whole read.
    if (level > CPackIndex::kMaxFolderLevel) return CPackIndex::EError::NestedTooDeep;
    uint16_t folderCount = 0, fileCount = 0;
    if (!ReadPackName(stream, folder.name) || !stream.Number(folderCount) || !stream.Number(fileCount))
        return CPackIndex::EError::IndexCutShort;
    for (uint16_t i = 0; i < folderCount; ++i) {
        auto sub = std::make_unique<CPackIndex::Folder_t>();
        if (const auto error = ReadFolder(stream, level + 1, *sub); error != CPackIndex::EError::None) return error;
        // The address stays good for folders held by unique_ptr, which do not move when their
        // owner does. The root is the exception, and Read sets the parent of its direct
        // sub-folders again.
        sub->parent = &folder;
        const std::string name = sub->name;
        folder.subFolders[name] = std::move(sub);
    }
    for (uint16_t i = 0; i < fileCount; ++i) {
        CPackIndex::Entry_t entry;
        if (!ReadEntry(stream, entry)) return CPackIndex::EError::IndexCutShort;
        const std::string name = entry.name;
        folder.files[name] = std::move(entry);
    }
    return CPackIndex::EError::None;
}

// No path reaches a name holding a separator: components never hold one.
bool HasSeparator(std::string_view name) { return name.find_first_of("/\\") != std::string_view::npos; }

// The path below the root folder: a leading "data" component is dropped.
std::string_view BelowRoot(std::string_view path) {
    // Drops one prefix only, as WalkPath does: "data/data/a" is looked up as "data/a".
    return path.substr(0, 5) == "data/" ? path.substr(5) : path;
}

}  // namespace

CPackIndex::EError CPackIndex::Read(const unsigned char* file, size_t size) {
    // Everything is emptied first and the tree is stored only once it is complete, so after an
    // error the index has no entries and position 0.
    m_root = Folder_t();
    m_indexPosition = 0;
    m_entries.clear();
    m_commaPrefixes.clear();
    m_paths.clear();
    // With fewer than 4 bytes the range is empty, so the read below fails instead of passing the
    // end.
    CPackCursor header(file, file + (size < 4 ? 0 : 4));
    uint32_t indexPosition = 0;
    if (!header.Number(indexPosition)) return EError::TooShort;
    if (indexPosition == 0) return EError::ZeroIndexPosition;
    // A position equal to the size passes here but leaves no bytes for the root record, which then
    // reports IndexCutShort.
    if (indexPosition < 4 || indexPosition > size) return EError::BadIndexPosition;
    CPackCursor stream(file + indexPosition, file + size);
    Folder_t root;
    if (const EError error = ReadFolder(stream, 0, root); error != EError::None) return error;
    m_root = std::move(root);
    // Moving the map keeps its folders where they are, but their parent still points to the local
    // root, which is about to go away.
    for (auto& [name, sub] : m_root.subFolders) sub->parent = &m_root;
    m_indexPosition = indexPosition;
    std::string prefix;
    IndexPaths(m_root, prefix);
    // Needs a pass of its own, since a stem's variants are known for certain only when all files
    // have been indexed.
    for (auto& [path, lookup] : m_entries)
        lookup.stemHasVariants = m_commaPrefixes.count(path.substr(0, ExtensionStart(path))) > 0;
    return EError::None;
}

// One prefix buffer serves the whole recursion: each level appends its folder's name and cuts the
// text back to its own length before the next.
void CPackIndex::IndexPaths(const Folder_t& folder, std::string& prefix) {
    const size_t length = prefix.size();
    for (const auto& [name, sub] : folder.subFolders) {
        if (HasSeparator(name)) continue;
        prefix.append(name).push_back('/');
        IndexPaths(*sub, prefix);
        prefix.resize(length);
    }
    for (const auto& [name, entry] : folder.files) {
        // A path walks into a folder before it looks for a file of the same name.
        if (HasSeparator(name) || folder.subFolders.count(name)) continue;
        // The key must view the deque's copy, not the temporary joined text, since both tables
        // keep such views.
        const std::string_view path = m_paths.emplace_back(prefix + name);
        m_entries.emplace(path, TLookup{&entry, false});
        // Records the path up to each comma of the file name: "ui/logo,kx,-.png" gives "ui/logo"
        // and "ui/logo,kx".
        for (size_t comma = name.find(','); comma != std::string::npos; comma = name.find(',', comma + 1))
            m_commaPrefixes.insert(path.substr(0, length + comma));
    }
}

const CPackIndex::Folder_t* CPackIndex::WalkPath(CPathComponents& components,
                                                 std::optional<std::string_view>& pending) const {
    std::optional<std::string_view> component = components.Next();
    if (component && *component == "data") component = components.Next();
    const Folder_t* folder = &m_root;
    for (; component; component = components.Next()) {
        const auto sub = folder->subFolders.find(*component);
        if (sub == folder->subFolders.end()) {
            // Sub-folders are tried first, matching what IndexPaths leaves out. Components after a
            // file's name are not looked at, so "a/x.txt/b" ends in folder "a".
            if (!folder->files.count(*component)) return nullptr;
            pending = component;
            return folder;
        }
        folder = sub->second.get();
    }
    pending.reset();
    return folder;
}

// Only the asked name is lower-cased; it is compared with the names as the pack stores them.
const CPackIndex::Entry_t* CPackIndex::FindEntry(std::string_view name) const {
    std::string path;
    Platform::ToLowerAscii(name, path);
    std::replace(path.begin(), path.end(), '\\', '/');
    return FindLoweredEntry(path);
}

const CPackIndex::Entry_t* CPackIndex::FindLoweredEntry(std::string_view path) const { return LookUp(path).entry; }

CPackIndex::TLookup CPackIndex::LookUp(std::string_view path) const {
    // "data" alone names the root folder.
    if (path == "data") return {};
    const auto found = m_entries.find(BelowRoot(path));
    return found == m_entries.end() ? TLookup{} : found->second;
}

bool CPackIndex::HasNamesAfterComma(std::string_view path) const { return m_commaPrefixes.count(BelowRoot(path)) > 0; }

const CPackIndex::Folder_t* CPackIndex::FindFolder(const std::string& name) const {
    CPathComponents components(name);
    std::optional<std::string_view> pending;
    return WalkPath(components, pending);
}

// The nesting text spells out the limit, so it has to change together with kMaxFolderLevel.
const char* DescribePackError(CPackIndex::EError error) {
    switch (error) {
    case CPackIndex::EError::None: return "no error";
    case CPackIndex::EError::TooShort: return "shorter than its header";
    case CPackIndex::EError::ZeroIndexPosition: return "zero index position";
    case CPackIndex::EError::BadIndexPosition: return "index position outside the file";
    case CPackIndex::EError::IndexCutShort: return "index cut short";
    case CPackIndex::EError::NestedTooDeep: return "folders nested deeper than 10 levels";
    }
    return "unknown error";
}

}  // namespace VE::Internal
