#include "platform/Paths.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VE::Platform {

namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : fallback;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

void MakeFolders(const std::string& path) {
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

std::string GetDocumentsFolder() { return EnvOr("XDG_DOCUMENTS_DIR", HomeFolder() + "/Documents"); }

std::string GetTempFolder() { return EnvOr("TMPDIR", "/tmp"); }

}  // namespace VE::Platform
