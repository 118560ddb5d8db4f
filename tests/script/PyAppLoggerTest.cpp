/*
 * Checks how text written to the script-side logger turns into entries of the application log. A
 * table row feeds its writes to a fresh logger in turn, flushes it, and compares the texts of the
 * captured entries with the expected list. A separate case searches the raw log text, because a
 * line feed inside an entry does not survive in the captured entries.
 */
#include "ScriptTestSupport.h"
#include "scriptapi/PyAppLogger.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAreArray;

struct LoggerRow {
    const char* name;
    std::vector<std::string> writes;
    std::vector<std::string> entries;
};

class PyAppLoggerTest : public ::testing::TestWithParam<LoggerRow> {
protected:
    void SetUp() override { Platform::SetConsoleEnabled(false); }
    LogCapture log;
};

TEST_P(PyAppLoggerTest, LogsWholeLines) {
    Scripting::CPyAppLogger logger;
    for (const std::string& text : GetParam().writes) logger.write(text);
    // The flush does not force out an unfinished line: the row that writes "no line feed" expects
    // no entry even after it.
    logger.flush();
    std::vector<std::string> texts;
    for (const LogEntry& entry : log.Entries()) texts.push_back(entry.text);
    EXPECT_THAT(texts, ElementsAreArray(GetParam().entries));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PyAppLoggerTest,
    ::testing::Values(LoggerRow{"PiecesMakeOneEntry", {"a", "b\n"}, {"ab"}},
                      // A line feed inside the text flushes everything at once, as one entry.
                      LoggerRow{"InnerLineFeedFlushesAll", {"x\ny"}, {"x"}},
                      LoggerRow{"TrailingWhiteSpaceTrimmed", {"  text \t\r\n"}, {"  text"}},
                      LoggerRow{"PartialLineStaysBuffered", {"no line feed"}, {}},
                      LoggerRow{"LinesInTurn", {"one\n", "two\n"}, {"one", "two"}}),
    VE::Test::RowName());

TEST(PyAppLoggerFileTest, InnerLineFeedStaysInTheEntry) {
    Platform::SetConsoleEnabled(false);
    LogCapture log;
    Scripting::CPyAppLogger logger;
    logger.write("x\ny");
    GetAppLog() << "after";
    // For this same write the captured entries give just "x", as the row InnerLineFeedFlushesAll
    // shows, so the whole log text is searched for the "y" line.
    EXPECT_TRUE(log.Contains(":  x\ny\n"));
}
