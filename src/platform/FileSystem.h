#pragma once
// Files on disk as the resource layer sees them. Paths are UTF-8 with "/" separators.
// Errors of the file system (access denied, symbolic-link loops, over-long names) go to the
// caller's error sink and the path then counts as missing; nothing here throws or logs.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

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
// The base folder joined with the relative path, each component that does not exist as
// written replaced by an existing entry whose name matches it ignoring ASCII case (the
// data's names are not case-sensitive; Linux's are). Components past the first that matches
// nothing stay as written. Does I/O: one test when the path exists as written.
std::string ResolvePathCase(const std::string& base, const std::string& relative, IFileErrorSink& errors);

enum class ELoadResult { Loaded, NotFound, OpenFailed };
// Size 0 first. A readable regular file: a new buffer of its length + 16 bytes (the 16 are
// not written) holding the file, and the size. Otherwise an empty buffer and NotFound or
// OpenFailed (exists, but is no readable regular file). Allocates and reads the whole file.
ELoadResult LoadFile(const std::string& path, std::unique_ptr<unsigned char[]>& buffer, uint32_t& size,
                     IFileErrorSink& errors);

// Add the lower-cased names of the folder's sub-folders (regular files) to the set; false,
// with the set unchanged, when the folder does not exist or cannot be listed. Does I/O.
bool ListFolders(const std::string& folder, std::set<std::string>& names, IFileErrorSink& errors);
bool ListFiles(const std::string& folder, std::set<std::string>& names, IFileErrorSink& errors);

// The codes carried by localised resource names ("logo,win32,EN.png").
std::string GetPlatformName();
std::string GetLang();

}  // namespace VE::Platform
