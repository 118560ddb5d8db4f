#pragma once
// Files on disk as the resource layer sees them. Paths are UTF-8 with "/" separators.
// Errors of the file system (access denied, symbolic-link loops, over-long names) go to the
// caller's error sink and the path then counts as missing; nothing here throws or logs.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VE::Platform {

// The calls whose failures reach an error sink.
enum class EFileOperation { PathExists, ListFolder };

// Receives the failures that a call answers as a missing path; a path that does not exist is
// an answer, not a failure. The caller decides how to log them.
class IFileErrorSink {
public:
    virtual void OnFileError(EFileOperation operation, const std::string& path, const std::string& reason) = 0;

protected:
    ~IFileErrorSink() = default;
};

// Whether a file or folder of that name exists (symbolic links followed). Does I/O.
bool PathExists(const std::string& path, IFileErrorSink& errors);

enum class ELoadResult { Loaded, NotFound, OpenFailed };
// Size 0 first. A readable regular file: a new buffer of its length + 16 bytes (the 16 are
// not written) holding the file, and the size. Otherwise an empty buffer and NotFound or
// OpenFailed (exists, but is no readable regular file). Allocates and reads the whole file.
ELoadResult LoadFile(const std::string& path, std::unique_ptr<unsigned char[]>& buffer, uint32_t& size,
                     IFileErrorSink& errors);

// Add the lower-cased names of the folder's regular files to the set; false, with the set
// unchanged, when the folder does not exist or cannot be listed. Does I/O.
bool ListFiles(const std::string& folder, std::set<std::string>& names, IFileErrorSink& errors);

// What tells whether a folder's entries may have changed: the folder's identity and the time
// its entries last changed (an entry added, removed or renamed).
struct TFolderStamp {
    uint64_t device = 0, inode = 0;
    int64_t changeSeconds = 0, changeNanoseconds = 0;
    bool operator==(const TFolderStamp& other) const {
        return device == other.device && inode == other.inode && changeSeconds == other.changeSeconds &&
               changeNanoseconds == other.changeNanoseconds;
    }
    bool operator!=(const TFolderStamp& other) const { return !(*this == other); }
};
// The folder's stamp (symbolic links followed); none when it is no folder. Does I/O: one test.
std::optional<TFolderStamp> GetFolderStamp(const std::string& folder, IFileErrorSink& errors);

enum class EEntryKind { File, Folder, Other };
struct TFolderEntry {
    std::string name;  // as on disk
    EEntryKind kind = EEntryKind::Other;
};
// The longest name a folder entry can have.
inline constexpr size_t kMaxNameLength = 255;
// The folder's entries in no particular order (symbolic links followed; File is a regular
// file; an entry that cannot be followed is left out, a failure to follow it reported);
// false, with the list unchanged, when it does not exist or cannot be listed. Does I/O.
bool ListFolderEntries(const std::string& folder, std::vector<TFolderEntry>& entries, IFileErrorSink& errors);

// The codes carried by localised resource names ("logo,win32,EN.png").
std::string GetPlatformName();
std::string GetLang();

}  // namespace VE::Platform
