#pragma once
// The save files on disk: reading one whole, writing one atomically, the backup beside it
// and moving an unreadable file out of the way. Errors are error entries of the application
// log; nothing here throws.

#include <cstddef>
#include <string>

namespace VE::Internal {

// Far beyond any real save (a few kilobytes); a larger file is not read into memory.
constexpr size_t kMaxSaveFileBytes = 16u << 20;

enum class EFileRead { Ok, CannotOpen, TooLarge };

// The whole file into bytes. I/O.
EFileRead ReadSaveFileBytes(const std::string& path, std::string& bytes);

// Writes the file through the platform's atomic write; false, with an error entry, when it
// failed (the old file is then whole). I/O.
bool WriteSaveFile(const std::string& path, const std::string& bytes);

// Removes the temporary files that writes of the save file and of its backup left when the
// process was killed inside them; logs how many. I/O.
void RemoveAbandonedWrites(const std::string& path);

// Renames an unreadable file to "<path>.corrupted" (or "<path>.corrupted.N" when taken), so
// that nothing overwrites it. Logs where it went; false when it could not be moved. I/O.
bool MoveAside(const std::string& path);

}  // namespace VE::Internal
