#pragma once
// The script interpreter over a copy of data/base in a temporary base folder, which is the
// process's current directory while the test runs, and the application log in another
// temporary folder. The cases of a program share the process's one interpreter
// (support/ScriptInterpreter.h).

#include "core/LogWriter.h"
#include "platform/Console.h"
#include "script/ScriptEngine.h"
#include "support/LogCapture.h"
#include "support/ScriptInterpreter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace VE::Test {

class ScriptEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetConsoleEnabled(false);
        std::filesystem::copy(std::string(VE_SOURCE_DIR) + "/tests/script/data/base", base.Path(),
                              std::filesystem::copy_options::recursive);
        m_previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(base.Path());
    }
    // A derived fixture's TearDown lets go of its script objects first.
    void TearDown() override {
        if (m_started) CScriptInterpreter::Detach();
        std::filesystem::current_path(m_previousDirectory);
    }

    // Every test starts the scripts itself, so that it can change the base folder first.
    void Start() {
        CScriptInterpreter::Attach();
        m_started = true;
    }

    std::vector<LogEntry> Log() const { return log.Entries(); }
    std::string LogText() const { return log.Text(); }
    // The entries after the first one whose text equals the marker.
    std::vector<LogEntry> LogAfter(const std::string& marker) const {
        std::vector<LogEntry> entries = Log();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].text == marker) return {entries.begin() + long(i) + 1, entries.end()};
        ADD_FAILURE() << "no log entry " << marker;
        return {};
    }
    // The entries after the marker are one script error: its entry "Script error in " +
    // context, then the traceback, whose last line begins with lastLine; then, when given, the
    // error entry that names the record whose text it was.
    void ExpectScriptErrorAfter(const std::string& marker, const std::string& context, const std::string& lastLine,
                                const std::string& recordLine = "") const {
        std::vector<LogEntry> log = LogAfter(marker);
        if (!recordLine.empty()) {
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), (LogEntry{true, recordLine}));
            log.pop_back();
        }
        ASSERT_GE(log.size(), 2u) << ::testing::PrintToString(log);
        EXPECT_EQ(log.front(), (LogEntry{true, "Script error in " + context}));
        EXPECT_EQ(log.back().text.substr(0, lastLine.size()), lastLine);
        for (size_t i = 1; i < log.size(); ++i) EXPECT_FALSE(log[i].error) << log[i];
    }
    // Writes a marker line into the log, so that a test reads only what follows it.
    void Mark(const std::string& marker) const { GetAppLog() << marker; }

    LogCapture log;
    TempDir base;

private:
    std::filesystem::path m_previousDirectory;
    bool m_started = false;
};

}  // namespace VE::Test
