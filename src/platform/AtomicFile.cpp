/*
 * Replaces a file through a temporary one and clears away temporaries left by killed writers.
 * CreateTemporary and IsTemporaryOf share one naming scheme, so a change to either needs the same
 * change in the other. The temporary lies in the target's folder because rename cannot cross file
 * systems. Errors travel in errno, which is saved before any cleanup call can overwrite it.
 */
#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace VE::Platform {

namespace {

TWriteResult Failure(const char* step, const std::string& path, int error) {
    return {false, std::string(step) + " " + path + ": " + std::strerror(error)};
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside the target that no other writer, in this process or another, can have
// chosen: the process id, a counter, and O_EXCL against whatever is left over.
int CreateTemporary(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> s_counter{0};
    // Each try takes a new counter value and so a new name; any error but EEXIST ends the search
    // at once, with errno left for the caller.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// One or more decimal digits.
bool IsNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<prefix><pid>-<n>" as CreateTemporary makes it.
bool IsTemporaryOf(std::string_view name, std::string_view prefix) {
    // For the prefix "a.txt.tmp", "a.txt.tmp12-3" passes; "a.txt.tmp12-3-4" fails, since "3-4"
    // after the first dash is not a number.
    if (name.substr(0, prefix.size()) != prefix) return false;
    name.remove_prefix(prefix.size());
    const size_t dash = name.find('-');
    return dash != std::string_view::npos && IsNumber(name.substr(0, dash)) && IsNumber(name.substr(dash + 1));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

TWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) return Failure("cannot create a temporary file beside", path, errno);
    const auto abandon = [&](const char* step, const std::string& where) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure(step, where, error);
    };
    struct stat old {};
    // The rename puts a new inode in place, so the old permission bits must be copied on
    // beforehand.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        // close may have changed errno, and abandon reads the reason from there.
        errno = error;
        return abandon("cannot write", temporary);
    }
    // A close can still report a failed write, so it is checked before the old file is replaced.
    if (::close(fd) != 0) return abandon("cannot write", temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon("cannot rename over", path);
    // The rename is durable only once the folder's entry is on disk.
    const std::string folder = FolderOf(path);
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return Failure("cannot open the folder", folder, errno);
    const bool synced = ::fsync(folderFd) == 0 || errno == EINVAL;  // EINVAL: the file system cannot sync folders
    const int error = errno;
    ::close(folderFd);
    if (!synced) return Failure("cannot sync the folder", folder, error);
    return {true, {}};
}

size_t RemoveAbandonedTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const size_t slash = path.rfind('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    DIR* directory = ::opendir(folder.c_str());
    if (!directory) return 0;
    size_t removed = 0;
    while (const dirent* entry = ::readdir(directory)) {
        if (!IsTemporaryOf(entry->d_name, prefix)) continue;
        const std::string file = folder + "/" + entry->d_name;
        struct stat info {};
        // lstat does not follow links, so a symbolic link with a matching name stays. The process
        // id is not compared with running processes: call this only while nothing is writing to
        // the path.
        if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(file.c_str()) == 0) ++removed;
    }
    ::closedir(directory);
    return removed;
}

}  // namespace VE::Platform
