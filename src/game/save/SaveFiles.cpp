/*
 * Reads, writes and sets aside save files and turns failures into results and log entries. Reading
 * checks the kind and size of the file before any memory is taken for it. Moving aside looks for a
 * free name first, so an earlier file kept that way is not overwritten.
 */
#include "game/save/SaveFiles.h"

#include "core/LogWriter.h"
#include "platform/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace VE::Internal {

namespace fs = std::filesystem;

EFileRead ReadSaveFileBytes(const std::string& path, std::string& bytes) {
    // Cleared first, so a caller gets no bytes of an earlier read with CannotOpen or TooLarge. An
    // empty file is Ok with empty bytes.
    bytes.clear();
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return EFileRead::CannotOpen;
    std::ifstream file(path, std::ios::binary);
    if (!file) return EFileRead::CannotOpen;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0) return EFileRead::CannotOpen;
    // The limit itself is accepted: 16777216 bytes are read, one more gives TooLarge.
    if (uint64_t(size) > kMaxSaveFileBytes) return EFileRead::TooLarge;
    bytes.resize(size_t(size));
    file.seekg(0);
    if (!file.read(bytes.data(), size)) {
        bytes.clear();
        return EFileRead::CannotOpen;
    }
    return EFileRead::Ok;
}

bool WriteSaveFile(const std::string& path, const std::string& bytes) {
    const Platform::TWriteResult written = Platform::WriteFileAtomically(path, bytes);
    if (!written.ok) GetAppLog().BeginError() << "ERR Can't write saved game: " << path << " -- " << written.error;
    return written.ok;
}

void RemoveAbandonedWrites(const std::string& path) {
    for (const std::string& file : {path, path + ".bak"})
        if (const size_t removed = Platform::RemoveAbandonedTemporaries(file))
            GetAppLog() << "Removed " << int32_t(removed) << " unfinished write(s) of " << file;
}

bool MoveAside(const std::string& path) {
    std::error_code error;
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = path + ".corrupted" + (n == 1 ? std::string() : "." + std::to_string(n));
        // A name that is taken, or that cannot be checked, is passed over: with "a.save.corrupted"
        // there, n = 2 tries "a.save.corrupted.2". A failed rename ends the search instead.
        if (fs::exists(aside, error) || error) continue;
        fs::rename(path, aside, error);
        if (error) break;
        GetAppLog().BeginError() << "Unreadable saved game moved aside: " << path << " -> " << aside;
        return true;
    }
    GetAppLog().BeginError() << "Can't move the unreadable saved game aside: " << path
                             << (error ? " -- " + error.message() : std::string());
    return false;
}

}  // namespace VE::Internal
