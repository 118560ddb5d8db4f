/*
 * Checks the two HTML logs, their mirror on the console and the fallback writer. Calling GetAppLog
 * or GetQuestLog starts a new statement: it ends the line left open by the one before, and the
 * values streamed after it build the new line. That is why many tests finish with a bare
 * GetAppLog() before they read the result. The writers and the console switch are global state, so
 * the fixture sets both up afresh for each test, and tests that turn the console on turn it off
 * again.
 */
#include "core/LogWriter.h"
#include "platform/Console.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

using namespace VE;
using ::testing::HasSubstr;

namespace {

// Compared byte for byte, and its length marks where the body begins in the tests below. The link
// at its end leads to error0, the name given to the first error entry.
const char* const kAppHead =
    "<HTML><HEAD>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
    "<STYLE>\n"
    "body { color: gray; font-size: 8pt; }\n"
    ".e { color: red; font-size: 10pt; }\n"
    ".s { color: blue; font-size: 10pt; }\n"
    "a.nav { border:1px solid gray; font-decoration:none; background:#ffa; color:red; padding:2px; margin-right:4px; } \n"
    "</STYLE></HEAD>\n"
    "<BODY><PRE>\n"
    "<a class='nav' href='#error0'>find error</a>\n";

// Matches weekday, time and the two spaces after it. The time differs from run to run, so stamped
// lines are compared as regular expressions.
const std::string kStamp = "(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d:\\d\\d:\\d\\d:  ";

class LogWriterTest : public ::testing::Test {
protected:
    // Turns the console off so that only tests that ask for the mirror see it, and gives each test
    // new log files in its own folder.
    void SetUp() override {
        Platform::SetConsoleEnabled(false);
        CreateLogWriters(dir.Path(), "AppLog.html", "QuestLog.html");
    }
    // The file is read while the writers are still in use, so what a test expects must already
    // have reached the disk.
    std::string AppLog() const { return VE::Test::ReadFileBytes(dir.File("AppLog.html")); }
    std::string QuestLog() const { return VE::Test::ReadFileBytes(dir.File("QuestLog.html")); }
    // The file after its head, split into lines.
    std::vector<std::string> BodyLines(const std::string& file, size_t headSize) const {
        std::vector<std::string> lines;
        std::istringstream in(file.substr(headSize));
        // A last line without a line feed still counts as a line, while a final line feed does not
        // add an empty one. The line counts below depend on this.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    VE::Test::TempDir dir;
};

}  // namespace

TEST_F(LogWriterTest, HeadsAreWrittenAtCreation) {
    EXPECT_EQ(AppLog(), kAppHead);
    const std::string quest = QuestLog();
    // A reverse search limited to position 0 can only match at the start, so this tests the prefix
    // without scanning the file.
    EXPECT_EQ(quest.rfind("<HTML><HEAD><STYLE>\nbody { color: gray; font-size: 8pt; }\n", 0), 0u);
    EXPECT_EQ(quest.find("<meta"), std::string::npos);
    const std::string tail = "<BODY><PRE>\n<a class='nav' href='#error0'>find error</a>\n";
    EXPECT_EQ(quest.substr(quest.size() - tail.size()), tail);
}

TEST_F(LogWriterTest, StatementsBuildOneLineEachWithATimeStamp) {
    GetAppLog() << "Set base directory: " << "/game" << 42 << 0.4f << 1.0f << uint32_t(7) << -3;
    GetAppLog().Write("<b>&amp;</b>");
    // Ends the open line but writes no stamp of its own: the stamp comes with a statement's first
    // value, otherwise there would be a fourth line.
    GetAppLog();
    const auto lines = BodyLines(AppLog(), std::string(kAppHead).size());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");  // the first statement ends the head's last line again
    // The values follow each other with no separator: 42, 0.4, 1, 7 and -3 give 420.417-3. A whole
    // float such as 1.0f is written without a decimal point.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(kStamp + "Set base directory: /game420\\.417-3"))) << lines[1];
    // Markup passes through unchanged, so callers must escape text themselves if it should not act
    // as HTML.
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(kStamp + "<b>&amp;</b>"))) << lines[2];
}

TEST_F(LogWriterTest, LineFeedInsideATextStartsAnUnstampedLine) {
    GetAppLog() << "scene.xml" << " load error:\n" << "bad attribute";
    GetAppLog();
    const auto lines = BodyLines(AppLog(), std::string(kAppHead).size());
    ASSERT_EQ(lines.size(), 3u);
    // Only the first value of a statement brings a stamp; a line feed within the text does not ask
    // for another.
    EXPECT_EQ(lines[2], "bad attribute");
}

TEST_F(LogWriterTest, ErrorEntriesLinkToTheirNeighbours) {
    for (int i = 0; i < 5; ++i) GetAppLog().BeginError() << "failure " << i;
    GetAppLog() << "plain";
    GetAppLog().BeginError();
    GetAppLog();
    const auto lines = BodyLines(AppLog(), std::string(kAppHead).size());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("<a class='nav' href='#error1'>next &raquo;</a>"
                                                      "<a name='error0' /><div class='e'>\\[ERROR\\] " +
                                                      kStamp + "failure 0")))
        << lines[1];
    // The closing tag of an error stands at the start of the following line, because it is written
    // when the next statement begins. The first entry has no link to a previous one; the link to
    // the next is written in advance.
    EXPECT_TRUE(std::regex_match(lines[5], std::regex("</div><a class='nav' href='#error3'>&laquo; prev</a>"
                                                      "<a class='nav' href='#error5'>next &raquo;</a>"
                                                      "<a name='error4' /><div class='e'>\\[ERROR\\] " +
                                                      kStamp + "failure 4")))
        << lines[5];
    EXPECT_TRUE(std::regex_match(lines[6], std::regex("</div>" + kStamp + "plain"))) << lines[6];
    // An error opening with no values: links and "[ERROR] " only, closed by the next statement.
    EXPECT_EQ(lines[7], "<a class='nav' href='#error4'>&laquo; prev</a><a class='nav' href='#error6'>next &raquo;</a>"
                        "<a name='error5' /><div class='e'>[ERROR] ");
    EXPECT_EQ(lines[8], "</div>");
}

TEST_F(LogWriterTest, QuestLogIsSeparate) {
    GetQuestLog() << "Quest started";
    GetAppLog() << "app line";
    EXPECT_THAT(QuestLog(), HasSubstr("Quest started"));
    EXPECT_THAT(AppLog(), ::testing::Not(HasSubstr("Quest started")));
}

// The second creation stands for a new program start: the earlier text is gone and only the head
// remains.
TEST_F(LogWriterTest, EveryStartRewritesTheFiles) {
    GetAppLog() << "from the first run";
    CreateLogWriters(dir.Path(), "AppLog.html", "QuestLog.html");
    EXPECT_EQ(AppLog(), kAppHead);
}

TEST_F(LogWriterTest, ConsoleMirrorsValuesWithOneShotColours) {
    Platform::SetConsoleEnabled(true, true);
    ::testing::internal::CaptureStdout();
    // A colour holds for one value only, so "grey" needs no call to return to the normal colour.
    GetAppLog().SetColor(0x0A) << "green" << "grey";
    GetAppLog().BeginError() << "red" << "grey";
    GetAppLog();
    // Capturing stops before the checks, so that a failure message is not swallowed with the
    // captured output.
    const std::string console = ::testing::internal::GetCapturedStdout();
    Platform::SetConsoleEnabled(false);
    // Bright green, then back to grey; the error's first value bright red, then grey.
    EXPECT_EQ(console,
              "\n\x1b[0;92;40mgreen\x1b[0;37;40mgrey\n\x1b[0;91;40mred\x1b[0;37;40mgrey\n");
    // The console copy carries colour codes but no stamps, links or error tags, and the file never
    // receives the colour codes.
    EXPECT_THAT(AppLog(), ::testing::Not(HasSubstr("\x1b")));
}

TEST_F(LogWriterTest, ConsoleWithoutColoursMirrorsThePlainValues) {
    Platform::SetConsoleEnabled(true, false);
    ::testing::internal::CaptureStdout();
    GetAppLog().SetColor(0x0A) << "green" << "grey";
    GetAppLog().BeginError() << "red";
    GetAppLog();
    const std::string console = ::testing::internal::GetCapturedStdout();
    Platform::SetConsoleEnabled(false);
    // With colours off, SetColor and BeginError leave no trace on the console; only values and
    // line feeds remain.
    EXPECT_EQ(console, "\ngreengrey\nred\n");
}

TEST_F(LogWriterTest, AnOpenLineEndedAtOnceIsWholeBeforeTheNextStatement) {
    Platform::SetConsoleEnabled(true, false);
    ::testing::internal::CaptureStdout();
    (GetAppLog() << "printed").EndOpenLine().EndOpenLine();
    const std::string file = AppLog();
    // Eight characters are "printed" and one line feed, so the second EndOpenLine found no open
    // line and added nothing.
    EXPECT_EQ(file.substr(file.size() - 8), "printed\n");
    // The next statements, of either log, start their lines without ending another: on the
    // shared console, as in the files, the lines are those of plain statements.
    GetQuestLog() << "quest";
    GetAppLog() << "next";
    GetAppLog();
    const std::string console = ::testing::internal::GetCapturedStdout();
    Platform::SetConsoleEnabled(false);
    // Both logs share the console's line state. "quest" starts without a line feed because the app
    // log already ended its line, and the feed before "next" ends the quest log's line, though the
    // app log had none open.
    EXPECT_EQ(console, "\nprinted\nquest\nnext\n");
    const auto lines = BodyLines(AppLog(), std::string(kAppHead).size());
    // An extra line feed before "next" in the file would show here as a fourth, empty line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(kStamp + "printed"))) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], std::regex(kStamp + "next"))) << lines[2];
}

// Needs neither log files nor the console switch. Only the error mark goes to standard error; the
// values still go to standard output, without a stamp, and SetColor and EndError write nothing.
TEST(NullLogWriter, WritesToTheStandardStreams) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    CLogWriter::NullWriter().EndLine().SetColor(3).BeginError() << "early " << 5;
    CLogWriter::NullWriter().EndError();
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "\nearly 5");
    EXPECT_EQ(err, "[ERR!] ");
}

TEST(LogWriterFile, AnUnopenableFileDropsWritesSilently) {
    Platform::SetConsoleEnabled(true);
    // The missing folder must neither raise an error nor be created, which the last check
    // confirms.
    CreateLogWriters("/nonexistent-folder/for/logs", "AppLog.html", "QuestLog.html");
    ::testing::internal::CaptureStdout();
    GetAppLog().BeginError() << "still fine";
    GetAppLog();
    const std::string console = ::testing::internal::GetCapturedStdout();
    Platform::SetConsoleEnabled(false);
    EXPECT_THAT(console, HasSubstr("still fine\n"));  // the console copy still works
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder"));
}
