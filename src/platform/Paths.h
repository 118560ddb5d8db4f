#pragma once
// Where the program keeps and finds its files on this platform.

#include <string>

namespace VE::Platform {

// $XDG_DATA_HOME (else ~/.local/share) / company / identifier, each created when missing;
// no trailing separator. Never fails: a folder that cannot be made is still named.
std::string GetUserDataFolder(const std::string& company, const std::string& identifier);
// The XDG documents folder as `xdg-user-dir DOCUMENTS` finds it: XDG_DOCUMENTS_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config), else of the environment, else
// ~/Documents; created when missing. Does I/O.
std::string GetDocumentsFolder();
// The XDG_DOCUMENTS_DIR line of a user-dirs.dirs text: "$HOME/..." below home, or an
// absolute path; empty when the text has none.
std::string GetDocumentsFolderSetting(const std::string& userDirs, const std::string& home);
// Whether the text can name a file of a given folder and nothing else: not empty, not "." or
// "..", without "/", "\\" or control characters (bytes below 32 and 127).
bool IsPlainFileName(const std::string& name);
// $TMPDIR, else /tmp.
std::string GetTempFolder();

}  // namespace VE::Platform
