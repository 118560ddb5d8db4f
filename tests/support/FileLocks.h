#pragma once
// The kernel's table of file locks (/proc/locks) as tests see it: who holds or waits for an
// flock on a file.

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace VE::Test {

// The pids of the flock entries on the file that are held (blocked false) or waited for
// (blocked true), one per entry.
inline std::vector<long> FileLockOwners(const std::string& path, bool blocked) {
    std::vector<long> owners;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return owners;
    const std::string inode = ":" + std::to_string(info.st_ino);
    std::ifstream locks("/proc/locks");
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
        if (device.size() > inode.size() && device.compare(device.size() - inode.size(), inode.size(), inode) == 0)
            owners.push_back(owner);
    }
    return owners;
}

// How many of those entries there are, of any process, or of the one with the pid when it is
// not 0.
inline int CountFileLocks(const std::string& path, bool blocked, long pid = 0) {
    const std::vector<long> owners = FileLockOwners(path, blocked);
    return int(pid == 0 ? owners.size() : size_t(std::count(owners.begin(), owners.end(), pid)));
}

}  // namespace VE::Test
