#pragma once
// The "--console" switch: when on, every log value is mirrored to standard output, in colour
// when that is a terminal. Colours are console text attributes (low four bits foreground: 1 blue, 2 green, 4 red,
// 8 bright; the next four the background), turned into terminal escape sequences here.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace VE::Platform {

bool IsConsoleEnabled();
// The log console of "--console": the process's standard output. False when it is closed;
// otherwise mirroring is switched on, in colour when standard output is a terminal.
bool CreateLogConsole();
// Whether the mirror writes colour codes: into a terminal only, never into a file or a pipe.
bool IsConsoleColored();
// Switches the mirror on or off as it stands, with or without colour codes.
void SetConsoleEnabled(bool enabled, bool colored = false);
// True when the arguments hold "--console".
bool HasSwitch(const std::vector<std::string>& args, const std::string& name);
void SetConsoleColor(std::ostream& out, uint16_t attribute);

}  // namespace VE::Platform
