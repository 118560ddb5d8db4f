// How a running game meets the system around it: the stop signals end it as closing its window
// does, one game at a time plays on a user-data folder, and the display-mode switch hands the
// folder over to the new instance.

#include "ProgramFixture.h"
#include "support/AdoptedProcesses.h"
#include "support/FileLocks.h"
#include "support/RowName.h"

#include <gmock/gmock.h>
#include <sys/file.h>

#include <fstream>

using namespace VE;
using namespace VE::Test;

namespace {

class ProgramInstanceTest : public ProgramOnDisplayTest {
protected:
    // The test's own programs are gone by now but its display; what is left was adopted
    // (started by one of them, which has ended) and goes with the test.
    void TearDown() override {
        EndChildrenBut(DisplayServer());
        ProgramOnDisplayTest::TearDown();
    }

    std::string UserDataFolder() const { return home.File("share/VisualEngine/lnfw3"); }
    std::string UserData(const std::string& name) const { return UserDataFolder() + "/" + name; }
    // The first scene says whether the player's saved game has the lamp lit; a moment of play
    // later (the application time has moved, so there is something to save) it lights the
    // lamp, runs the given lines and says so.
    void WriteFirstScene(const std::string& then = "") const {
        home.Write("game/scripts/MISC_2LOGO.py", "import ve\n"
                                                 "\n"
                                                 "class MISC_2LOGO:\n"
                                                 "    def __init__(self, layer):\n"
                                                 "        self.layer = layer\n"
                                                 "\n"
                                                 "    def SCENE_SETUP(self):\n"
                                                 "        scene = ve.GetScene(self.layer)\n"
                                                 "        print('lamp was lit: %s' % scene.GetFlag('lamp_lit'))\n"
                                                 "        scene.CallLater(100, self.Light)\n"
                                                 "\n"
                                                 "    def Light(self):\n"
                                                 "        ve.GetScene(self.layer).SetFlag('lamp_lit', True)\n" +
                                                     then + "        print('lamp lit')\n");
    }
    // Every file of the user-data folder with its bytes.
    std::map<std::string, std::string> UserDataFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(UserDataFolder()))
            files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
        return files;
    }
};

// Whether the signal waits to be taken by the process; an ignored one never does.
bool SignalPending(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
            if ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1u) return true;
    return false;
}

struct StopRow {
    const char* name;
    bool underNohup;          // started by `nohup`, which ignores SIGHUP
    std::vector<int> signals;  // sent in this order, each once the one before was taken
    const char* ending;        // the log line of the signal that ended the game
};

class StopSignal : public ProgramInstanceTest, public ::testing::WithParamInterface<StopRow> {};

}  // namespace

// A logout, a shutdown, `kill`, Ctrl+C or a closed terminal: the main loop ends, the game is
// saved with what the player did since the last save, and the program ends with exit code 0.
TEST_P(StopSignal, EndsTheGameAsClosingItsWindowDoesAndKeepsWhatWasDone) {
    WriteFirstScene();
    std::unique_ptr<ChildProcess> program = GetParam().underNohup
                                                ? StartCommand("/usr/bin/nohup", {VE_PROGRAM}, Game(), {}, "output.txt")
                                                : Start({}, Game());
    ASSERT_TRUE(WaitForLogged("lamp lit")) << OutputTail();
    for (const int signal : GetParam().signals) {
        program->Signal(signal);
        EXPECT_TRUE(WaitFor([&] { return !SignalPending(program->Pid(), signal); }));
    }
    EXPECT_EQ(ExitCode(program->WaitForExit(30s)), 0) << OutputTail();
    EXPECT_EQ(CountLogged(GetParam().ending), 1u);
    EXPECT_EQ(CountLogged("Game saved for player Tester"), 1u);

    // The next start finds the lamp lit in the player's saved game.
    program = Start({}, Game());
    EXPECT_TRUE(WaitForLogged("lamp was lit: True")) << OutputTail();
    program->Signal(SIGTERM);
    EXPECT_EQ(ExitCode(program->WaitForExit(30s)), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, StopSignal,
                         ::testing::Values(StopRow{"Terminate", false, {SIGTERM}, "Ending on SIGTERM"},
                                           StopRow{"Interrupt", false, {SIGINT}, "Ending on SIGINT"},
                                           StopRow{"HangUp", false, {SIGHUP}, "Ending on SIGHUP"},
                                           StopRow{"HangUpUnderNohup", true, {SIGHUP, SIGTERM}, "Ending on SIGTERM"}),
                         VE::Test::RowName());

// Programs started while a game plays on the folder, as a launcher clicked again: each is
// refused before it opens anything there, and the game plays on.
TEST_F(ProgramInstanceTest, SecondGameOnTheFolderIsRefusedAndLeavesTheFirstAlone) {
    WriteFirstScene("        ve.SaveGame()\n");
    std::unique_ptr<ChildProcess> first = Start({}, Game());
    ASSERT_TRUE(WaitForLogged("lamp lit") && WaitForLogged("Window activated")) << OutputTail();
    ASSERT_TRUE(std::filesystem::exists(UserData("Tester.save")));
    const std::map<std::string, std::string> before = UserDataFiles();

    // Even asked to mirror the log, each says only why it ends.
    std::vector<std::unique_ptr<ChildProcess>> others;
    for (const char* output : {"second.txt", "third.txt", "fourth.txt"})
        others.push_back(StartCommand(VE_PROGRAM, {"--console"}, Game(), {}, output));
    for (const char* output : {"second.txt", "third.txt", "fourth.txt"}) {
        EXPECT_EQ(ExitCode(others.front()->WaitForExit(30s)), 1) << output;
        EXPECT_EQ(ReadFileBytes(home.File(output)),
                  "The game already runs for the user-data folder " + UserDataFolder() + "\n");
        others.erase(others.begin());
    }

    EXPECT_EQ(UserDataFiles(), before);
    EXPECT_FALSE(first->WaitForExit(0ms));
    first->Signal(SIGTERM);
    EXPECT_EQ(ExitCode(first->WaitForExit(30s)), 0) << OutputTail();
}

// The lock file is never followed through a link: the game plays without it, and says so.
TEST_F(ProgramInstanceTest, FolderThatCannotBeLockedIsPlayedUnguarded) {
    WriteFirstScene();
    std::filesystem::create_symlink(home.File("elsewhere"), UserData("lnfw3.lock"));
    std::unique_ptr<ChildProcess> program = Start({}, Game());
    EXPECT_TRUE(WaitForLogged("lamp lit")) << OutputTail();
    program->Signal(SIGTERM);
    EXPECT_EQ(ExitCode(program->WaitForExit(30s)), 0);
    const std::vector<LogEntry> errors = Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), (LogEntry{true, "Cannot lock the user-data folder: " + UserData("lnfw3.lock") +
                                                  ": Too many levels of symbolic links"}));
    EXPECT_FALSE(std::filesystem::exists(home.File("elsewhere")));
}

// A game started by the display-mode switch waits for the folder instead of being refused: the
// old instance lets it go only as its process ends.
TEST_F(ProgramInstanceTest, RestartedInstanceWaitsForTheFolder) {
    WriteFirstScene();
    const std::string lockPath = UserData("lnfw3.lock");
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    std::unique_ptr<ChildProcess> program = Start({"--restart"}, Game());

    ASSERT_TRUE(WaitFor([&] { return CountFileLocks(lockPath, true, program->Pid()) == 1; }, 30s));
    EXPECT_FALSE(std::filesystem::exists(AppLogPath()));  // nothing opened before the wait
    flock(lock, LOCK_UN);
    close(lock);

    EXPECT_TRUE(WaitForLogged("lamp lit")) << OutputTail();
    program->Signal(SIGTERM);
    EXPECT_EQ(ExitCode(program->WaitForExit(30s)), 0);
    // A new player has no save file yet, and the test game has no HUD; nothing else went wrong.
    EXPECT_THAT(Errors(), ::testing::ElementsAre(
                              LogEntry{true, "ERR Can't open saved game: " + UserData("Tester.save")},
                              LogEntry{true, "Can't call ui_scene->OnGameSceneLoaded (this). ui_scene is null!"}));
}

// The switch to full screen: the old instance saves, starts the new one with "--restart" and
// ends; the new one takes the folder once the old one has gone and opens full screen on the
// scene that was shown, with what was done before the switch. The game opens in a window only
// on a desktop larger than its picture (on 1024 x 768 it starts full screen and never
// switches): a display of 1280 x 1024 of the test's own.
TEST_F(ProgramInstanceTest, FullScreenSwitchHandsTheFolderToTheNewInstance) {
    if (!UseDisplayOfItsOwn(1280, 1024)) return;
    // The new instance becomes this process's child when the old one ends.
    ASSERT_TRUE(AdoptOrphans());
    WriteFirstScene("        if not ve.OPT_GetFullScreen():\n"
                    "            ve.OPT_SetFullScreen(True)\n");
    std::unique_ptr<ChildProcess> old = Start({}, Game());
    EXPECT_EQ(ExitCode(old->WaitForExit(60s)), 0) << OutputTail();

    pid_t next = 0;
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<long> owners = FileLockOwners(UserData("lnfw3.lock"), false);
        if (owners.size() == 1 && owners.front() != old->Pid()) next = pid_t(owners.front());
        return next != 0;
    }, 30s)) << OutputTail();
    ASSERT_TRUE(WaitForLogged("lamp was lit: True")) << OutputTail();
    EXPECT_EQ(CountLogged("Change scene misc/2logo"), 1u);
    EXPECT_TRUE(WaitFor([&] {
        XWindowAttributes attributes{};
        const Window window = GameWindow();
        return window && XGetWindowAttributes(display, window, &attributes) &&
               attributes.width == DisplayWidth(display, DefaultScreen(display)) &&
               attributes.height == DisplayHeight(display, DefaultScreen(display));
    }, 30s));

    kill(next, SIGTERM);
    EXPECT_EQ(ExitCode(WaitForAdoptedExit(next, 30s)), 0) << OutputTail();
    EXPECT_EQ(CountLogged("Game saved for player Tester"), 1u);
}
