// The real program as a process on the test game, driven with real X events.

#include "ProgramFixture.h"
#include "platform/Desktop.h"
#include "platform/RestartLock.h"
#include "support/FileLocks.h"
#include "support/XWindow.h"
#include "support/RowName.h"

#include <gmock/gmock.h>
#include <sys/file.h>

using namespace VE;
using namespace VE::Test;
using namespace std::chrono_literals;

TEST_F(ProgramOnDisplayTest, RunsThroughFocusChangesAndEndsWhenItsWindowIsClosed) {
    std::unique_ptr<ChildProcess> program = Start({"--console"}, Game());
    ASSERT_TRUE(WaitForLogged("Window activated")) << OutputTail();
    const Window game = GameWindow();
    ASSERT_NE(game, 0u);

    // The program takes the focus back during its first passes: focus the other window until
    // the program has let it go.
    XWindow other(display, 1100, 0, 100, 100);
    EXPECT_TRUE(WaitFor([&] {
        Platform::FocusWindow(other.Native());
        return CountLogged("Window deactivated") >= 1;
    }, 30s));
    ASSERT_EQ(std::system(("xdotool windowfocus " + std::to_string(game)).c_str()), 0);
    EXPECT_TRUE(WaitForLogged("Window activated", 2));

    SendCloseRequest(display, game);
    EXPECT_EQ(ExitCode(program->WaitForExit(30s)), 0) << OutputTail();
    // The end of the loop saves the game.
    EXPECT_EQ(CountLogged("Game saved for player Tester"), 1u);
    EXPECT_TRUE(std::filesystem::exists(home.File("share/VisualEngine/lnfw3/Tester.save")));

    const std::vector<LogEntry> log = Log();
    std::vector<std::string> startup;
    for (const LogEntry& entry : log)
        if (entry.text.rfind("INITIAL PATH", 0) == 0 || entry.text.rfind("Set base directory", 0) == 0 ||
            entry.text.rfind("pystartup", 0) == 0 || entry.text.rfind("[FONT] Loading font id=morris_32", 0) == 0 ||
            entry.text.rfind("Change scene", 0) == 0 || entry.text == "Created D3D8 device")
            startup.push_back(entry.text);
    EXPECT_THAT(startup, ::testing::ElementsAre("Created D3D8 device", "INITIAL PATH " + Game(),
                                                "Set base directory: " + Game(), "pystartup ready: test game",
                                                "[FONT] Loading font id=morris_32 file=data/fonts/morris32_en.fnt",
                                                "Change scene ui/inv requested", "Change scene misc/2logo requested",
                                                "Change scene ui/cursor requested", "Change scene ui/cursor",
                                                "Change scene ui/inv", "Change scene misc/2logo"));
    // A new player has no save file yet, and the test game's "ui/inv" is no HUD scene, which
    // the first game scene's load reports; nothing else went wrong.
    EXPECT_THAT(Errors(), ::testing::ElementsAre(
                              LogEntry{true, "ERR Can't open saved game: " +
                                                 home.File("share/VisualEngine/lnfw3/Tester.save")},
                              LogEntry{true, "Can't call ui_scene->OnGameSceneLoaded (this). ui_scene is null!"}));
    // "--console" mirrors the log to standard output; into a file without colour codes. What
    // the program prints there without the log (the sound engine's device list) has lines of
    // its own.
    const std::string output = ReadFileBytes(home.File("output.txt"));
    EXPECT_THAT(output, ::testing::HasSubstr("Window deactivated\n"));
    EXPECT_THAT(output, ::testing::HasSubstr("\nCreated D3D8 device\n"));
    EXPECT_THAT(output, ::testing::HasSubstr("\nDevices available:\n"));
    EXPECT_EQ(output.find('\x1b'), std::string::npos);
}

TEST_F(ProgramOnDisplayTest, FatalSignalWritesTheCrashReport) {
    std::unique_ptr<ChildProcess> program = Start({}, Game());
    ASSERT_TRUE(WaitForLogged("Window activated"));
    program->Signal(SIGSEGV);
    const std::optional<int> status = program->WaitForExit(30s);
    ASSERT_TRUE(status && WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), SIGSEGV);
    const std::string report = ReadFileBytes(home.File("tmp/LNFW3.dmp"));
    EXPECT_EQ(report.rfind("LNFW3 crash report\nSignal 11 (SIGSEGV)\n", 0), 0u) << report;
    // The signal may land in the GL driver's generated code, where the walk ends early: only
    // the handler's own frame in the program is sure to be there.
    EXPECT_THAT(report, ::testing::HasSubstr("Backtrace:\n" + std::string(VE_PROGRAM)));
    EXPECT_THAT(ReadFileBytes(home.File("output.txt")), ::testing::HasSubstr("Saved dump file to '" + home.File("tmp/LNFW3.dmp") + "'"));
}

struct PackRow {
    const char* name;
    const char* content;  // nullptr: no pack file
};

class BadPack : public ProgramTest, public ::testing::WithParamInterface<PackRow> {};

TEST_P(BadPack, EndsWithAnErrorEntryAndExitCode1) {
    const std::string pack = Game() + "/data/resources.bin";
    std::filesystem::remove(pack);
    if (GetParam().content) home.Write("game/data/resources.bin", GetParam().content);
    std::unique_ptr<ChildProcess> program = Start({}, Game());
    EXPECT_EQ(ExitCode(program->WaitForExit(30s)), 1);
    const std::vector<LogEntry> errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(Log());
    EXPECT_EQ(Log().back(), errors.back());
}

INSTANTIATE_TEST_SUITE_P(Rows, BadPack,
                         ::testing::Values(PackRow{"Missing", nullptr}, PackRow{"Broken", "not a pack at all"}),
                         VE::Test::RowName());

TEST_F(ProgramTest, DisplayThatCannotOpenEndsWithExitCode1) {
    std::unique_ptr<ChildProcess> program = Start({}, Game(), {{"DISPLAY", ":9999"}});
    EXPECT_EQ(ExitCode(program->WaitForExit(30s)), 1);
    EXPECT_THAT(Errors(), ::testing::ElementsAre(LogEntry{true, "Error: Can't open the display \":9999\""}));
    EXPECT_THAT(ReadFileBytes(home.File("output.txt")), ::testing::HasSubstr("Can't open the display"));
}

// A restarted instance waits for the lock of the one that handed over. This one then finds
// its base folder gone.
TEST_F(ProgramTest, RestartedInstanceWaitsForTheLockBeforeItStarts) {
    const std::string lockPath = home.File(std::string("run/") + Platform::kRestartMutexName);
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    const std::string doomed = home.File("doomed");
    std::filesystem::create_directories(doomed);
    std::unique_ptr<ChildProcess> program = Start({"--restart"}, doomed);

    ASSERT_TRUE(WaitFor([&] { return CountFileLocks(lockPath, true, program->Pid()) == 1; }, 30s));
    EXPECT_FALSE(std::filesystem::exists(AppLogPath()));  // nothing made before the wait
    std::filesystem::remove(doomed);
    flock(lock, LOCK_UN);
    close(lock);

    EXPECT_EQ(ExitCode(program->WaitForExit(30s)), 1);
    EXPECT_THAT(Errors(), ::testing::ElementsAre(LogEntry{true, "Base directory:  does not exist. HALTING."}));
}
