// A process that saves in a loop is killed with SIGKILL at many points of a save; every
// time, the player's file loads afterwards.

#include "core/LogWriter.h"
#include "game/progress/SavedGame.h"
#include "support/FakeApplication.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

using namespace VE;

namespace {

// Saves of changing size, each announced by one byte on the pipe once it is done.
[[noreturn]] void SaveForever(int announce) {
    CSavedGame game("Ann", EDifficulty::NORMAL);
    auto* app = static_cast<VE::Test::FakeApplication*>(GetApplication());
    for (uint32_t n = 1; n < 100000; ++n) {
        game.SetString({1, 0, 0, 0}, "save", std::to_string(n));
        game.SetString({1, 0, 0, 0}, "padding", std::string((n % 7) * 3000, 'p'));
        app->time = n;
        game.AutoSave();
        if (write(announce, "s", 1) != 1) break;
    }
    _exit(0);
}

// Waits until the child announced that many saves; false after ten seconds.
bool AwaitSaves(int pipe, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char byte;
    for (int seen = 0; seen < count;) {
        pollfd ready{pipe, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&ready, 1, int(left.count())) != 1 || read(pipe, &byte, 1) != 1) return false;
        ++seen;
    }
    return true;
}

}  // namespace

TEST(SaveCrash, KilledDuringSavesAGoodSaveAlwaysLoads) {
    VE::Test::TempDir dir;
    VE::Test::FakeApplication app;
    app.userDataFolder = dir.Path();
    CreateLogWriters(dir.Path(), "AppLog.html", "QuestLog.html");
    const std::string path = dir.File("Ann.save");

    // How long one save takes here, to spread the kills over it.
    const auto start = std::chrono::steady_clock::now();
    {
        CSavedGame game("Ann", EDifficulty::NORMAL);
        app.time = 1;
        for (int i = 0; i < 5; ++i, ++app.time) game.AutoSave();
        game.DeleteSaveFile();
    }
    const auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 5;

    app.time = 0;  // the games loaded here never save themselves
    std::mt19937 random(19);
    std::uniform_int_distribution<int64_t> delay(0, 2 * perSave.count() + 50);
    for (int round = 0; round < 40; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(fds[1]);
        }
        close(fds[1]);
        // At least one whole save first, so there is always something to load.
        const bool saved = AwaitSaves(fds[0], 1 + round % 2);
        const int64_t wait = delay(random);
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(fds[0]);
        ASSERT_TRUE(saved) << "round " << round << ": the saving process announced no save";

        bool corrupted = true;
        const auto game = CSavedGame::LoadSnapshot(path, corrupted);
        ASSERT_TRUE(game) << "round " << round << ", killed " << wait << " us after a save";
        EXPECT_FALSE(corrupted);
        EXPECT_FALSE(game->GetString({1, 0, 0, 0}, "save").empty());
    }
}
