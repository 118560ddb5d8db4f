/*
 * Checks where user data and documents are kept, how the log console is coloured, and how the
 * desktop's text size is read. The folder tests steer the lookups through environment variables
 * pointing into a temporary folder. Those variables belong to the whole process and are not put
 * back, so each test sets or clears the ones it depends on. The parsers for user-dirs.dirs and the
 * Xft.dpi resource are tested on plain strings, without files or a display.
 */
#include "platform/Console.h"
#include "platform/Desktop.h"
#include "platform/Paths.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace VE;

TEST(Paths, UserDataFolderIsMadeBelowXdgDataHome) {
    VE::Test::TempDir dir;
    // The share folder does not exist yet, so three levels have to be made: share, Company and
    // Game.
    setenv("XDG_DATA_HOME", (dir.Path() + "/share").c_str(), 1);
    const std::string folder = Platform::GetUserDataFolder("Company", "Game");
    EXPECT_EQ(folder, dir.Path() + "/share/Company/Game");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Asking again finds the folder that is there.
    EXPECT_EQ(Platform::GetUserDataFolder("Company", "Game"), folder);
}

TEST(Paths, UserDataFolderFallsBackToHome) {
    VE::Test::TempDir dir;
    // XDG_DATA_HOME takes precedence over HOME, so a value left by the session or another test
    // would hide the fallback.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(Platform::GetUserDataFolder("C", "G"), dir.Path() + "/.local/share/C/G");
}

TEST(Console, SwitchIsFoundAmongTheArguments) {
    EXPECT_TRUE(Platform::HasSwitch({"game", "--restart", "--console"}, "--console"));
    // "--consoles" begins with the switch but is a different argument: whole arguments are
    // compared, not prefixes.
    EXPECT_FALSE(Platform::HasSwitch({"game", "--consoles"}, "--console"));
}

// Colour codes go only into a terminal: standard output on a pseudo-terminal, then on a file.
TEST(Console, ColoursOnlyATerminal) {
    VE::Test::TempDir dir;
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // The other end can be opened only after grantpt and unlockpt.
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int terminalEnd = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    const int file = open(dir.File("out.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(terminalEnd, 0);
    ASSERT_GE(file, 0);
    // Text still buffered would otherwise come out on the pseudo-terminal after the switch.
    std::fflush(stdout);
    const int standardOutput = dup(STDOUT_FILENO);

    dup2(terminalEnd, STDOUT_FILENO);
    // The answers are stored and checked after standard output is restored. A failure message
    // printed now would vanish into the pseudo-terminal or the file.
    const bool terminalConsole = Platform::CreateLogConsole();
    const bool terminalColored = Platform::IsConsoleColored();
    dup2(file, STDOUT_FILENO);
    const bool fileConsole = Platform::CreateLogConsole();
    const bool fileColored = Platform::IsConsoleColored();
    dup2(standardOutput, STDOUT_FILENO);
    for (const int fd : {standardOutput, file, terminalEnd, terminal}) close(fd);

    EXPECT_TRUE(terminalConsole && fileConsole);
    EXPECT_TRUE(terminalColored);
    EXPECT_FALSE(fileColored);
}

struct ColorRow {
    const char* name;
    uint16_t attribute;
    const char* escape;
};

class ConsoleColor : public ::testing::TestWithParam<ColorRow> {};

// Console attributes order their colour bits blue, green, red; terminals red, green, blue.
TEST_P(ConsoleColor, BecomesTheTerminalsEscapeSequence) {
    std::ostringstream out;
    Platform::SetConsoleColor(out, GetParam().attribute);
    EXPECT_EQ(out.str(), GetParam().escape);
}

// The low four bits are the text colour, the next four the background, each with 8 as the bright
// bit. In 0x97 the text is 7, giving 37. The background is 9, bright plus blue; blue is bit 1 here
// but 4 in a terminal, giving 100 + 4 = 104. In 0xFF0A only 0x0A counts: bright green, 92, on
// black, 40.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConsoleColor,
    ::testing::Values(ColorRow{"Black", 0x00, "\x1b[0;30;40m"}, ColorRow{"Blue", 0x01, "\x1b[0;34;40m"},
                      ColorRow{"ScriptOutputYellow", 0x06, "\x1b[0;33;40m"},
                      ColorRow{"BrightRed", 0x0C, "\x1b[0;91;40m"},
                      ColorRow{"WhiteOnBrightBlue", 0x97, "\x1b[0;37;104m"},
                      ColorRow{"HighBitsIgnored", 0xFF0A, "\x1b[0;92;40m"}),
    VE::Test::RowName());

struct DocumentsRow {
    const char* name;
    const char* userDirs;
    const char* expected;  // below the home folder "/home/u"; empty: no setting
};

class DocumentsSetting : public ::testing::TestWithParam<DocumentsRow> {};

TEST_P(DocumentsSetting, IsReadAsXdgUserDirReadsIt) {
    EXPECT_EQ(Platform::GetDocumentsFolderSetting(GetParam().userDirs, "/home/u"), GetParam().expected);
}

// A value counts when it is quoted and either absolute or begins with $HOME. A relative path, an
// unquoted one and a longer variable name that merely starts the same all give the empty string.
INSTANTIATE_TEST_SUITE_P(
    Paths, DocumentsSetting,
    ::testing::Values(DocumentsRow{"BelowHome", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
                                   "/home/u/Dokumente"},
                      DocumentsRow{"Absolute", "XDG_DOCUMENTS_DIR=\"/data/docs\"\n", "/data/docs"},
                      DocumentsRow{"HomeItself", "XDG_DOCUMENTS_DIR=\"$HOME\"", "/home/u"},
                      DocumentsRow{"Relative", "XDG_DOCUMENTS_DIR=\"docs\"\n", ""},
                      DocumentsRow{"OtherVariable", "XDG_DOCUMENTS_DIRECTORY=\"/x\"\n", ""},
                      DocumentsRow{"Unquoted", "XDG_DOCUMENTS_DIR=/x\n", ""}),
    VE::Test::RowName());

TEST(Paths, DocumentsFolderComesFromUserDirsAndIsMade) {
    VE::Test::TempDir dir;
    setenv("HOME", dir.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir.Path() + "/config").c_str(), 1);
    // Set alongside the file to show that the file wins; it takes effect once the file is removed.
    setenv("XDG_DOCUMENTS_DIR", (dir.Path() + "/from-environment").c_str(), 1);
    // The blank in the folder name belongs to the quoted value and must not end it.
    dir.Write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/My Documents\"\n");
    const std::string folder = Platform::GetDocumentsFolder();
    EXPECT_EQ(folder, dir.Path() + "/My Documents");
    struct stat info {};
    EXPECT_EQ(stat(folder.c_str(), &info), 0);
    // Without the file: the environment, then ~/Documents.
    std::remove(dir.File("config/user-dirs.dirs").c_str());
    EXPECT_EQ(Platform::GetDocumentsFolder(), dir.Path() + "/from-environment");
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(Platform::GetDocumentsFolder(), dir.Path() + "/Documents");
}

TEST(Desktop, TextSizeIsTheXftDpiResource) {
    // Zero stands for no usable size. Fractions go to the nearest whole number: 120.4 gives 120
    // and 99999.4 gives 99999, but 99999.8 would become 100000 and is refused. The wildcard "*dpi"
    // is not taken for Xft.dpi.
    EXPECT_EQ(Platform::ParseXftDpi("Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n"), 144);
    EXPECT_EQ(Platform::ParseXftDpi("Xft.dpi: 120.4"), 120);
    EXPECT_EQ(Platform::ParseXftDpi("Xft.dpi:\tbig\n"), 0);
    EXPECT_EQ(Platform::ParseXftDpi("*dpi: 200\n"), 0);
    EXPECT_EQ(Platform::ParseXftDpi(""), 0);
    EXPECT_EQ(Platform::ParseXftDpi("Xft.dpi:99999.8"), 0);
    EXPECT_EQ(Platform::ParseXftDpi("Xft.dpi:99999.4"), 99999);
}
