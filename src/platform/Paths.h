#pragma once
// Where the program keeps and finds its files on this platform.

#include <string>

namespace VE::Platform {

// $XDG_DATA_HOME (else ~/.local/share) / company / identifier, each created when missing;
// no trailing separator. Never fails: a folder that cannot be made is still named.
std::string GetUserDataFolder(const std::string& company, const std::string& identifier);
// The XDG documents folder (else ~/Documents).
std::string GetDocumentsFolder();
// $TMPDIR, else /tmp.
std::string GetTempFolder();

}  // namespace VE::Platform
