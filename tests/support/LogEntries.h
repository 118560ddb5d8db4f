#pragma once
// The entries of an HTML log as text: one per log line, without time stamp and markup.

#include "support/TempDir.h"

#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace VE::Test {

// One line of the application log: its text without time stamp and markup.
struct LogEntry {
    bool error = false;
    std::string text;
    bool operator==(const LogEntry& other) const { return error == other.error && text == other.text; }
};

inline std::ostream& operator<<(std::ostream& out, const LogEntry& entry) {
    return out << (entry.error ? "[ERROR] " : "") << entry.text;
}

inline std::vector<LogEntry> ReadLogEntries(const std::string& path) {
    static const std::regex stamp("(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d:\\d\\d:\\d\\d:  ");
    std::vector<LogEntry> entries;
    std::istringstream in(ReadFileBytes(path));
    bool inBody = false;
    for (std::string line; std::getline(in, line);) {
        if (!inBody) {
            inBody = line.find("find error</a>") != std::string::npos;
            continue;
        }
        std::smatch match;
        if (!std::regex_search(line, match, stamp)) continue;
        LogEntry entry;
        entry.error = line.find("[ERROR] ") != std::string::npos;
        entry.text = match.suffix();
        const size_t div = entry.text.rfind("</div>");
        if (entry.error && div != std::string::npos) entry.text.erase(div);
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace VE::Test
