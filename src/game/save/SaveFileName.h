#pragma once
// Player and checkpoint names become file names in the user-data folder; these checks keep
// them plain names of that folder.

#include <cstddef>
#include <string>

namespace VE {

// Longest accepted name in bytes: room for ".save" and the suffixes of backups and
// moved-aside files within the file system's 255-byte names.
constexpr size_t kMaxSaveFileNameBytes = 200;

// Refuses an empty name, ".", "..", a name longer than kMaxSaveFileNameBytes, and one holding
// "/", "\\" or a control character (bytes below 32 and 127).
bool IsPlainSaveFileName(const std::string& name);
// The same, logging a refusal: "<what> refused as a file name: " and the name with control
// characters shown as "?".
bool CheckSaveFileName(const std::string& name, const char* what);

// Whether a file or folder of that name is in the user-data folder; the empty name asks for
// the folder itself. A name refused by CheckSaveFileName answers false. A failure of the file
// system other than "not found" throws std::filesystem::filesystem_error. I/O.
bool CheckpointExists(const std::string& name);

}  // namespace VE
