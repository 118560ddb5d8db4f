/*
 * Works out folders from environment variables, the home folder and the user's XDG settings, and
 * checks single file names. Each lookup falls through a chain of sources until one gives a value.
 * The data and documents folders are then created level by level, and their paths are returned
 * whether or not that worked.
 */
#include "platform/Paths.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VE::Platform {

namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return (value && *value) ? std::string(value) : fallback;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

void MakeFolders(const std::string& path) {
    // Starts at 1 to skip the leading slash. "/a/b" makes "/a" at the slash at 2, then the whole
    // path once no slash is left. Results are ignored, since mkdir also fails for levels that
    // already exist.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0755);
        if (slash == std::string::npos) break;
    }
}

}  // namespace

std::string GetUserDataFolder(const std::string& company, const std::string& identifier) {
    const std::string base = EnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share");
    const std::string folder = base + "/" + company + "/" + identifier;
    MakeFolders(folder);
    return folder;
}

std::string GetDocumentsFolderSetting(const std::string& userDirs, const std::string& home) {
    static const std::string kKey = "XDG_DOCUMENTS_DIR=";
    std::istringstream in(userDirs);
    for (std::string line; std::getline(in, line);) {
        // The key must open the line, so indented or commented lines do not count. The first line
        // that matches decides, even when its value turns out unusable.
        if (line.compare(0, kKey.size(), kKey) != 0) continue;
        std::string value = line.substr(kKey.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
        value = value.substr(1, value.size() - 2);
        // With home "/home/u", "$HOME/Docs" gives "/home/u/Docs". "$HOMEX/Docs" has an X at
        // position 5, is not expanded, and is refused below because it does not start with a
        // slash.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            return home + value.substr(5);
        return !value.empty() && value[0] == '/' ? value : std::string();
    }
    return {};
}

std::string GetDocumentsFolder() {
    const std::string home = HomeFolder();
    std::ifstream file(EnvOr("XDG_CONFIG_HOME", home + "/.config") + "/user-dirs.dirs");
    // A file that cannot be opened reads as empty text, which leads to the fallbacks below.
    std::string folder = GetDocumentsFolderSetting(std::string(std::istreambuf_iterator<char>(file), {}), home);
    if (folder.empty()) folder = EnvOr("XDG_DOCUMENTS_DIR", home + "/Documents");
    MakeFolders(folder);
    return folder;
}

std::string GetTempFolder() { return EnvOr("TMPDIR", "/tmp"); }

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The casts matter where char is signed: UTF-8 bytes from 128 up would be negative and count
    // as below 32.
    for (const char c : name)
        if (c == '/' || c == '\\' || uint8_t(c) < 32 || uint8_t(c) == 127) return false;
    return true;
}

}  // namespace VE::Platform
