#pragma once
// Points the two process-wide logs at a fresh temporary folder for one test, so the test
// can read what was logged. Needs ve_core.

#include "core/LogWriter.h"
#include "support/LogEntries.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace VE::Test {

class LogCapture {
public:
    LogCapture() { CreateLogWriters(m_dir.Path(), "AppLog.html", "QuestLog.html"); }

    std::string AppLog() const { return ReadFileBytes(m_dir.File("AppLog.html")); }
    std::vector<LogEntry> Entries() const { return ReadLogEntries(m_dir.File("AppLog.html")); }

private:
    TempDir m_dir;
};

}  // namespace VE::Test
