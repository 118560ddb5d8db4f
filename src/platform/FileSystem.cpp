/*
 * Answers questions about paths and folders and loads whole files into memory. System errors come
 * back as error codes, and IsFailure sorts them: an absent path is a plain answer, while other
 * errors go to the caller's sink where a function reports them. The two listing functions gather
 * into a local container and hand it over only once the whole folder has been walked, so a walk
 * that breaks off midway leaves the caller's data alone.
 */
#include "platform/FileSystem.h"

#include "platform/AsciiCase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace VE::Platform {

namespace fs = std::filesystem;

namespace {

// A missing path is an answer, not an error.
bool IsFailure(const std::error_code& error) {
    // not_a_directory covers a path that runs through a file: with a regular file "a", asking for
    // "a/b" gives this error, and "a/b" is just as absent as a missing name.
    return error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory;
}

}  // namespace

bool PathExists(const std::string& path, IFileErrorSink& errors) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (IsFailure(error)) errors.OnFileError(EFileOperation::PathExists, path, error.message());
    return !error && fs::exists(status);
}

ELoadResult LoadFile(const std::string& path, std::unique_ptr<unsigned char[]>& buffer, uint32_t& size,
                     IFileErrorSink& errors) {
    size = 0;
    // This check separates NotFound from OpenFailed and is the one step here that reports to the
    // sink; a later failure to open or read shows only in the result.
    if (!PathExists(path, errors)) {
        buffer.reset();
        return ELoadResult::NotFound;
    }
    auto fail = [&] {
        buffer.reset();
        return ELoadResult::OpenFailed;
    };
    // Non-blocking so that a named pipe cannot hold the game; only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail();
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const uint64_t length = regular ? uint64_t(info.st_size) : 0;
    // The length plus the 16 extra bytes must fit the 32-bit size, so the longest file accepted is
    // 4294967295 - 16 = 4294967279 bytes.
    if (!regular || length > std::numeric_limits<uint32_t>::max() - 16u) {
        ::close(fd);
        return fail();
    }
    std::unique_ptr<unsigned char[]> data(new unsigned char[length + 16]);
    uint64_t done = 0;
    // read() may deliver less than asked for, so the loop goes on from the bytes already there.
    while (done < length) {
        const ssize_t n = ::read(fd, data.get() + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended early, for example because it was cut short after fstat. The
        // length check after the loop turns that, and a read error, into a failure. Bytes added
        // after fstat are not read.
        if (n <= 0) break;
        done += uint64_t(n);
    }
    ::close(fd);
    if (done != length) return fail();
    // The caller's old buffer is replaced only here, once every byte has arrived; the failing
    // paths empty it instead.
    buffer = std::move(data);
    size = uint32_t(length);
    return ELoadResult::Loaded;
}

// The set changes only on success.
bool ListFiles(const std::string& folder, std::set<std::string>& names, IFileErrorSink& errors) {
    std::error_code error;
    // A path that exists but is no folder gives false with no error set, so it is refused without
    // a report.
    if (!fs::is_directory(folder, error)) {
        if (IsFailure(error)) errors.OnFileError(EFileOperation::ListFolder, folder, error.message());
        return false;
    }
    std::set<std::string> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read is passed over silently. Names that differ only in
        // ASCII case, such as "Logo.png" and "logo.PNG", become one entry.
        if (it->is_regular_file(typeError)) found.insert(ToLowerAscii(it->path().filename().string()));
    }
    if (error) {
        errors.OnFileError(EFileOperation::ListFolder, folder, error.message());
        return false;
    }
    names.insert(found.begin(), found.end());
    return true;
}

std::optional<TFolderStamp> GetFolderStamp(const std::string& folder, IFileErrorSink& errors) {
    struct stat info {};
    // stat() refuses an empty path, so an empty folder name stands for the current folder, as in
    // ListFolderEntries.
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0) {
        const std::error_code error(errno, std::generic_category());
        if (IsFailure(error)) errors.OnFileError(EFileOperation::PathExists, folder, error.message());
        return std::nullopt;
    }
    if (!S_ISDIR(info.st_mode)) return std::nullopt;
    return TFolderStamp{uint64_t(info.st_dev), uint64_t(info.st_ino), int64_t(info.st_mtim.tv_sec),
                        int64_t(info.st_mtim.tv_nsec)};
}

bool ListFolderEntries(const std::string& folder, std::vector<TFolderEntry>& entries, IFileErrorSink& errors) {
    std::vector<TFolderEntry> found;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        // Kept apart from the walk's own error, so that one bad entry does not end the loop.
        std::error_code typeError;
        const fs::file_status status = it->status(typeError);
        // An entry that cannot be followed (a link loop, a broken link) counts as missing.
        if (typeError) {
            if (IsFailure(typeError))
                errors.OnFileError(EFileOperation::PathExists, it->path().string(), typeError.message());
            continue;
        }
        const EEntryKind kind = fs::is_directory(status)      ? EEntryKind::Folder
                                : fs::is_regular_file(status) ? EEntryKind::File
                                                              : EEntryKind::Other;
        found.push_back({it->path().filename().string(), kind});
    }
    if (error) {
        // Unlike ListFiles there is no folder test beforehand, so a missing folder ends up here
        // and is answered with false but not reported.
        if (IsFailure(error)) errors.OnFileError(EFileOperation::ListFolder, folder, error.message());
        return false;
    }
    // Appends after whatever the caller's list already holds.
    entries.insert(entries.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return true;
}

std::string GetPlatformName() { return "win32"; }

std::string GetLang() { return "EN"; }

}  // namespace VE::Platform
