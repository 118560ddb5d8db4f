#pragma once
// Files on disk as the resource layer sees them. Paths are UTF-8 with "/" separators.
// Errors of the file system (access denied, symbolic-link loops, over-long names) are logged
// as error entries and the path then counts as missing; nothing here throws.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace VE::Platform {

// Whether a file or folder of that name exists (symbolic links followed). Does I/O.
bool PathExists(const std::string& path);
// The base folder joined with the relative path, each component that does not exist as
// written replaced by an existing entry whose name matches it ignoring ASCII case (the
// data's names are not case-sensitive; Linux's are). Components past the first that matches
// nothing stay as written. Does I/O: one test when the path exists as written.
std::string ResolvePathCase(const std::string& base, const std::string& relative);

// Size 0 first. A readable regular file: a new buffer of its length + 16 bytes (the 16 are
// not written) holding the file, and the size. Otherwise an empty buffer and an error entry:
// "OS.LoadFile: Not found " or "OS.LoadFile: Exists but open error - " with the path.
// Allocates and reads the whole file.
void LoadFile(const std::string& path, std::unique_ptr<unsigned char[]>& buffer, uint32_t& size);

// Add the lower-cased names of the folder's sub-folders (regular files) to the set; false,
// with the set unchanged, when the folder does not exist or cannot be listed. Does I/O.
bool ListFolders(const std::string& folder, std::set<std::string>& names);
bool ListFiles(const std::string& folder, std::set<std::string>& names);

// The codes carried by localised resource names ("logo,win32,EN.png").
std::string GetPlatformName();
std::string GetLang();

// ASCII A-Z to a-z; other bytes unchanged.
std::string ToLowerAscii(std::string text);

}  // namespace VE::Platform
