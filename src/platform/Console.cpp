/*
 * Holds the state of the log mirror and turns colour attributes into escape sequences. Colour is
 * kept only while the mirror is on.
 */
#include "platform/Console.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace VE::Platform {

namespace {
bool g_consoleEnabled = false;
bool g_consoleColored = false;

// Attribute colour bits (blue 1, green 2, red 4) to the terminal's order (red 1, green 2, blue 4).
int TerminalColorIndex(unsigned bits) {
    return ((bits & 4) ? 1 : 0) | ((bits & 2) ? 2 : 0) | ((bits & 1) ? 4 : 0);
}
}  // namespace

bool IsConsoleEnabled() { return g_consoleEnabled; }
bool IsConsoleColored() { return g_consoleColored; }
void SetConsoleEnabled(bool enabled, bool colored) {
    g_consoleEnabled = enabled;
    g_consoleColored = enabled && colored;
}

bool CreateLogConsole() {
    // Reading the descriptor's flags fails when standard output is closed.
    if (fcntl(STDOUT_FILENO, F_GETFL) == -1) return false;
    g_consoleEnabled = true;
    g_consoleColored = isatty(STDOUT_FILENO) == 1;
    return true;
}

bool HasSwitch(const std::vector<std::string>& args, const std::string& name) {
    return std::find(args.begin(), args.end(), name) != args.end();
}

void SetConsoleColor(std::ostream& out, uint16_t attribute) {
    const unsigned fg = attribute & 0x0F;
    const unsigned bg = (attribute >> 4) & 0x0F;
    // Bright colours start at 90 and 100 instead of 30 and 40. Attribute 0x4E (bright yellow on
    // red) becomes "0;93;41"; the leading 0 resets earlier attributes.
    out << "\x1b[0;" << ((fg & 8) ? 90 : 30) + TerminalColorIndex(fg) << ';'
        << ((bg & 8) ? 100 : 40) + TerminalColorIndex(bg) << 'm';
}

}  // namespace VE::Platform
