#pragma once
// Points the two process-wide logs at a fresh temporary folder for as long as it lives, and
// reads back what the application log holds. Lines said once for the whole run are said
// again into it, as into a new run's log; its end puts back what the run had said. Needs
// ve_core.

#include "core/LogWriter.h"
#include "core/SaidOnce.h"
#include "support/TempDir.h"

#include <cstddef>
#include <ostream>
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

// The entries of an application log file (another process's too).
std::vector<LogEntry> ReadLogEntries(const std::string& path);

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The whole file; the open line is ended first.
    std::string Text() const;
    bool Contains(const std::string& text) const { return Text().find(text) != std::string::npos; }
    // Occurrences of the text, not overlapping.
    size_t Count(const std::string& text) const;
    size_t ErrorCount() const { return Count("[ERROR] "); }
    // The lines after the head, one entry each (a line feed inside a value continues its entry).
    std::vector<LogEntry> Entries() const;
    // The error entries whose text holds the text.
    size_t CountErrors(const std::string& text) const;
    // The entries whose text begins with the prefix, in order.
    std::vector<LogEntry> EntriesBeginningWith(const std::string& prefix) const;
    const TempDir& Folder() const { return m_dir; }

private:
    TempDir m_dir;
    const CSaidOnce m_saidBefore;
};

}  // namespace VE::Test
