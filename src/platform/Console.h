#pragma once
// The "--console" switch: when on, every log value is mirrored to standard output in colour.
// Colours are console text attributes (low four bits foreground: 1 blue, 2 green, 4 red,
// 8 bright; the next four the background), turned into terminal escape sequences here.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace VE::Platform {

bool IsConsoleEnabled();
// The log console of "--console": the process's standard output. False when it is closed;
// otherwise mirroring is switched on.
bool CreateLogConsole();
void SetConsoleEnabled(bool enabled);
// True when the arguments hold "--console".
bool HasSwitch(const std::vector<std::string>& args, const std::string& name);
void SetConsoleColor(std::ostream& out, uint16_t attribute);

}  // namespace VE::Platform
