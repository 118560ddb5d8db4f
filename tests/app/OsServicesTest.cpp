/*
 * Checks how cursor names map to system cursors, and how web links, program starts and wallpaper
 * changes reach the desktop. Desktop programs are replaced by small shell scripts that write down
 * their arguments, so a test compares that record and the log with a table row. The tools are set
 * through SetDesktopTools, a free function whose setting outlasts a single test, so each test that
 * sets them also clears them. The link tests run on a real application inside a temporary folder,
 * the wallpaper tests on a fake one with a pack held in memory.
 */
#include "AppTestSupport.h"
#include "app/OsServices.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryResourcePack.h"
#include "support/WaitFor.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>

using namespace VE;
using namespace VE::Test;

namespace {

// A stand-in for a program the services start: appends its arguments as one line to
// <its path>.out and exits with the code given.
std::string WriteTool(const TempDir& dir, const std::string& name, int exitCode) {
    const std::string path =
        dir.Write(name, "#!/bin/sh\necho \"$@\" >> \"$0.out\"\nexit " + std::to_string(exitCode) + "\n");
    // A freshly written file is not executable; without this the script could not be started by
    // its path.
    chmod(path.c_str(), 0755);
    return path;
}

}  // namespace

struct CursorRow {
    const char* name;
    bool customCursor;
    ESystemCursor cursor;
};

// GoogleTest finds this through the row's type and prints the name in failure messages. The rows
// below are instantiated without a name generator, so their tests are only numbered and this text
// tells them apart.
inline void PrintTo(const CursorRow& row, std::ostream* out) { *out << '"' << row.name << '"'; }

class SystemCursor : public ::testing::TestWithParam<CursorRow> {};

TEST_P(SystemCursor, FollowsTheNameCaseSensitively) {
    EXPECT_EQ(SystemCursorForName(GetParam().name, GetParam().customCursor), GetParam().cursor);
}

// "arrow_" shows that the up arrow needs only that beginning, not the whole "arrow_up". An empty
// name depends on the flag: the arrow without a custom cursor, hidden with one. A single blank
// does not count as empty.
INSTANTIATE_TEST_SUITE_P(Rows, SystemCursor,
                         ::testing::Values(CursorRow{"arrow", true, ESystemCursor::Arrow},
                                           CursorRow{"arrow_up", true, ESystemCursor::UpArrow},
                                           CursorRow{"arrow_", true, ESystemCursor::UpArrow},
                                           CursorRow{"Arrow", false, ESystemCursor::Hidden},
                                           CursorRow{"zoom", true, ESystemCursor::Help},
                                           CursorRow{"think", true, ESystemCursor::Help},
                                           CursorRow{"gears", true, ESystemCursor::Hand},
                                           CursorRow{"hand", true, ESystemCursor::Hand},
                                           CursorRow{"", false, ESystemCursor::Arrow},
                                           CursorRow{"", true, ESystemCursor::Hidden},
                                           CursorRow{" ", false, ESystemCursor::Hidden}));

struct LinkRow {
    const char* name;
    const char* fileName;
    const char* content;
    const char* opened;  // the opener's argument; empty: the opener is not started
    // Compared only when nothing is to be opened; rows that open a link leave it empty.
    const char* logLine;
};

class WebLink : public ApplicationTest, public ::testing::WithParamInterface<LinkRow> {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        SetDesktopTools({WriteTool(home, "opener", 0), "/usr/bin/false"});
        base = home.File("base");
        std::filesystem::create_directories(base);
        // The working directory belongs to the whole process, so the old one is kept for TearDown.
        // The rows' relative file names are meant from the base folder.
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(base);
    }
    void TearDown() override {
        SetDesktopTools({});
        std::filesystem::current_path(m_previous);
        ApplicationTest::TearDown();
    }

    std::string base;

private:
    std::filesystem::path m_previous;
};

TEST_P(WebLink, OnlyAnHttpWordOfAFileInsideTheBaseFolderIsOpened) {
    const LinkRow& row = GetParam();
    home.Write("base/links/site.txt", row.content);
    // Holds a valid link on purpose: the "../outside.txt" row must be refused for its file name,
    // not for its content.
    home.Write("outside.txt", "https://outside.example/");
    std::unique_ptr<CApplication> application = Make();
    OpenUrlFromFile(row.fileName);
    const std::string out = home.File("opener.out");
    if (*row.opened) {
        // The opener runs as a process of its own and may write late. The shell creates the output
        // file before echo fills it, so the wait is for content, not for existence.
        ASSERT_TRUE(WaitFor([&] { return ReadFileBytes(out).size() > 0; }));
        EXPECT_EQ(ReadFileBytes(out), std::string(row.opened) + "\n");
    } else {
        EXPECT_FALSE(std::filesystem::exists(out));  // refused before anything was started
        EXPECT_TRUE(Logged({false, row.logLine}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WebLink,
    ::testing::Values(
        LinkRow{"HttpsAfterBlanks", "links/site.txt", "  \n https://example.org/a?b=c more words", "https://example.org/a?b=c", ""},
        LinkRow{"Http", "links/site.txt", "http://example.org", "http://example.org", ""},
        LinkRow{"ShellCharactersStayOneArgument", "links/site.txt", "https://x.org/$(reboot);`id`", "https://x.org/$(reboot);`id`", ""},
        LinkRow{"OtherScheme", "links/site.txt", "file:///etc/passwd", "", "OS_OpenUrlFromFile: no web link in links/site.txt"},
        LinkRow{"CapitalScheme", "links/site.txt", "HTTPS://example.org", "", "OS_OpenUrlFromFile: no web link in links/site.txt"},
        LinkRow{"ControlCharacter", "links/site.txt", "https://example.org/\x01x", "", "OS_OpenUrlFromFile: no web link in links/site.txt"},
        LinkRow{"CommandLine", "links/site.txt", "sh -c 'xdg-open https://example.org'", "", "OS_OpenUrlFromFile: no web link in links/site.txt"},
        LinkRow{"EmptyFile", "links/site.txt", "", "", "OS_OpenUrlFromFile: no web link in links/site.txt"},
        LinkRow{"MissingFile", "links/none.txt", "", "", "OS_OpenUrlFromFile: no web link in links/none.txt"},
        LinkRow{"ParentFolder", "../outside.txt", "", "", "OS_OpenUrlFromFile: refused link file name ../outside.txt"},
        LinkRow{"AbsolutePath", "/etc/hostname", "", "", "OS_OpenUrlFromFile: refused link file name /etc/hostname"}),
    VE::Test::RowName());

TEST_F(ApplicationTest, ScreensaversAndProgramsAreNeverStarted) {
    std::unique_ptr<CApplication> application = Make();
    ShellOpen("data/extras/saver.scr");
    ShellOpen("setup.exe");
    EXPECT_TRUE(Logged({false, "ShellOpen: screensaver installation and program start are not supported here: setup.exe"}));
    // Counting also catches a refusal logged twice.
    EXPECT_EQ(CountLogged("ShellOpen: screensaver installation and program start are not supported here: data/extras/saver.scr"), 1u);
}

struct WallpaperRow {
    const char* name;
    bool texture;         // the pack has "data/tex/view.j"
    int tool;             // the settings tool's exit code; -1: no tool
    bool copied;          // "wallpaper.bmp" holds the picture
    // The whole expected log in order; $FILE and $TOOL stand for paths known only once the
    // temporary folder exists.
    std::vector<LogEntry> log;
};

class Wallpaper : public ::testing::TestWithParam<WallpaperRow> {
protected:
    LogCapture logs;
    TempDir dir;
    // Declared before the application that points to it, so it is destroyed after it.
    MemoryResourcePack pack;
    FakeApplication application;
};

TEST_P(Wallpaper, IsSetOnlyWhenTheDesktopTookIt) {
    const WallpaperRow& row = GetParam();
    application.resourcePack = &pack;
    application.userDataFolder = dir.Path();
    // The length is given because the bytes contain a zero: 2 + 5 + 1 + 5 = 13. Without it the
    // string would end after 7 bytes and the test could not show that the copy goes past the zero.
    // The key carries the ".j" that the call below leaves out.
    if (row.texture) pack.Add("data/tex/view.j", std::string("\xFF\xD8 jpeg\0bytes", 13));
    const std::string tool = row.tool >= 0 ? WriteTool(dir, "settings", row.tool) : dir.File("no-tool");
    SetDesktopTools({"/usr/bin/false", tool});
    SetWallpaper("data/tex/view");
    SetDesktopTools({});

    const std::string file = dir.File("wallpaper.bmp");
    EXPECT_EQ(ReadFileBytes(file), row.copied ? std::string("\xFF\xD8 jpeg\0bytes", 13) : std::string());
    std::vector<LogEntry> expected = row.log;
    // Both marks are 5 characters long. The npos checks matter because replace throws for a
    // position past the end, and most entries lack at least one mark.
    for (LogEntry& entry : expected) {
        const size_t at = entry.text.find("$FILE");
        if (at != std::string::npos) entry.text.replace(at, 5, file);
        const size_t toolAt = entry.text.find("$TOOL");
        if (toolAt != std::string::npos) entry.text.replace(toolAt, 5, tool);
    }
    EXPECT_EQ(logs.Entries(), expected);
    // No wait is needed here: the log already depends on the tool's exit code, so it has ended.
    // The two lines are two starts, the picture options before the picture's address.
    if (row.tool == 0 && row.copied) {
        EXPECT_EQ(ReadFileBytes(tool + ".out"), "set org.gnome.desktop.background picture-options stretched\n"
                                                "set org.gnome.desktop.background picture-uri file://" + file + "\n");
    }
}

// ToolFails and NoTool still leave the copied picture behind and differ only in the error logged.
// MissingTexture has a working tool, yet its single log line shows that the work ends before any
// copy.
INSTANTIATE_TEST_SUITE_P(
    Rows, Wallpaper,
    ::testing::Values(
        WallpaperRow{"Set", true, 0, true,
                     {{false, "Set wallpaper. Wallpaper copied to $FILE"}, {false, "Set wallpaper. Successfull."}}},
        WallpaperRow{"ToolFails", true, 3, true,
                     {{false, "Set wallpaper. Wallpaper copied to $FILE"},
                      {true, "Set wallpaper. $TOOL exited with code 3"}}},
        WallpaperRow{"NoTool", true, -1, true,
                     {{false, "Set wallpaper. Wallpaper copied to $FILE"},
                      {true, "Set wallpaper: I can not change desktop settings."}}},
        WallpaperRow{"MissingTexture", false, 0, false, {{false, "Set wallpaper. Can't find texture data/tex/view.j"}}}),
    VE::Test::RowName());
