#pragma once
// The kernel's table of file locks (/proc/locks) as tests see it: who holds or waits for an
// flock on a file.

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

namespace VE::Test {

// The flock entries on the file that are held (blocked false) or waited for (blocked true),
// by any process, or by the one with the pid when it is not 0.
inline int CountFileLocks(const std::string& path, bool blocked, long pid = 0) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return 0;
    const std::string inode = ":" + std::to_string(info.st_ino);
    std::ifstream locks("/proc/locks");
    int count = 0;
    for (std::string line; std::getline(locks, line);) {
        std::istringstream words(line);
        std::string number, word;
        words >> number >> word;
        const bool isBlocked = word == "->";
        if (isBlocked) words >> word;
        if (word != "FLOCK" || isBlocked != blocked) continue;
        std::string kind, access, device;
        long owner = 0;
        words >> kind >> access >> owner >> device;
        if (pid != 0 && owner != pid) continue;
        if (device.size() > inode.size() && device.compare(device.size() - inode.size(), inode.size(), inode) == 0)
            ++count;
    }
    return count;
}

}  // namespace VE::Test
