/*
 * Checks what the application does around the picture: recording scene requests, restarting for
 * another display mode, replacing and saving the player's game, starting scripts and tearing
 * itself down. Init is not called here, so the cases drive the application directly through
 * Update, Draw, Run and RunPass and judge it by its getters, the log, the configuration text and
 * the save files. Small helper scenes hook into the moment a scene is unloaded or destroyed, which
 * is how calls come to be nested in a replacement or a teardown. The save cases depend on order:
 * choose a player, move the time on, then change the game.
 */
#include "AppTestSupport.h"
#include "GameFixture.h"
#include "resources/InputReceiver.h"
#include "script/ScriptEngine.h"
#include "scriptapi/ScriptModules.h"
#include "sound/Options.h"
#include "support/LayerNumbers.h"
#include "support/OwnProcess.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A scene that calls back when it is destroyed.
class DestructionReport : public IScene {
public:
    explicit DestructionReport(std::function<void()> report) : m_report(std::move(report)) {}
    // Runs when the last shared pointer to the scene goes, so whatever the report captured by
    // reference must still exist then.
    ~DestructionReport() override { m_report(); }

private:
    std::function<void()> m_report;
};

// A scene that stores something of the player's as it is unloaded.
class StoresAtUnload : public IScene {
public:
    // Writes to whichever saved game is current at the moment of the unload, and does nothing when
    // there is none. The key and the flag name must stay the same as those read by
    // SavedWithTheFlag.
    void OnSceneUnLoad() override {
        if (ISavedGame* game = GetSavedGame()) game->SetFlag({5, 0, 0, 0}, "kept_at_unload", true);
    }
};

// A list scene, whose visit a change of player ends, that asks for a replacement of the game
// of its own as it is unloaded.
class ReplacesAtUnload : public IScene {
public:
    explicit ReplacesAtUnload(std::function<void(CApplication&)> replace) : m_replace(std::move(replace)) {
        scenetype = Generated::SceneType::Ho;
    }
    // Runs on the call stack of whatever unloads the scene, so the callback's request reaches the
    // application while that outer step is still unfinished.
    void OnSceneUnLoad() override { m_replace(*GetCApplication()); }
    bool CancelDrag(EDragCancel /*by*/) override { return false; }
    const std::string& GetId() const override { return m_id; }

private:
    std::function<void(CApplication&)> m_replace;
    // A member because GetId returns a reference, which must stay valid after the call.
    std::string m_id = "study/desk_ho";
};

// The flag of the scene above, in the player's save file.
bool SavedWithTheFlag(const std::string& path) {
    bool corrupted = false;
    // Reads the file into a game of its own, so the answer tells what is on disk and not what the
    // running application holds in memory. A file that yields no game counts as not saved.
    const std::unique_ptr<CSavedGame> game = CSavedGame::LoadSnapshot(path, corrupted);
    return game && game->GetFlag({5, 0, 0, 0}, "kept_at_unload");
}

}  // namespace

// Four requests leave one name pending: the second differs from the first only in its capitals and
// is not logged again, while the empty name and the layer number 9 change nothing.
TEST_F(ApplicationTest, SceneRequestIsRecordedLowerCasedOnceUntilCarriedOut) {
    std::unique_ptr<CApplication> application = Make();
    application->ChangeScene(kScene, "MISC/2LOGO");
    application->ChangeScene(kScene, "misc/2logo");
    application->ChangeScene(kScene, "");
    application->ChangeScene(9, "outside/layers");
    EXPECT_EQ(application->GetPendingSceneName(kScene), "misc/2logo");
    EXPECT_EQ(CountLogged("Change scene misc/2logo requested"), 1u);
    EXPECT_TRUE(application->IsChangePending(kScene));
    EXPECT_FALSE(application->IsChangePending(kPopups));
    EXPECT_FALSE(application->IsChangePending(9));
    // Carried out by the draw, also when the name makes no scene there (no box name on POPUPS).
    application->ChangeScene(kPopups, "UI/Nothing");
    EXPECT_TRUE(application->IsChangePending(kPopups));
    application->Draw();
    EXPECT_FALSE(application->IsChangePending(kPopups));
    EXPECT_EQ(application->GetScene(kPopups), nullptr);

    Place(*application, EApplicationSceneLayer::UI, "ui/inv");
    // With a scene already on the layer the entry names both ends of the change; on the empty
    // SCENE layer above it named only the target.
    application->ChangeScene(kUi, "UI/Shop");
    EXPECT_TRUE(Logged({false, "Change scene ui/inv -> ui/shop requested"}));
}

TEST_F(ApplicationTest, FirstScenesOpenTheSceneStoredByADisplayModeSwitchOnce) {
    WriteConfig("_restartscene=\"loc_a/Scene1\"");
    std::unique_ptr<CApplication> application = Make();
    // Must come before OpenFirstScenes, which takes the stored scene name from the loaded
    // configuration.
    application->GetConfig().Load();
    // The argument is only the fallback: the stored "loc_a/Scene1" wins and is lower-cased like
    // any other request. The stored name also leaves the configuration text at once, so that the
    // following start uses the fallback again.
    application->OpenFirstScenes("MISC/2LOGO");
    EXPECT_EQ(application->GetPendingSceneName(kScene), "loc_a/scene1");
    EXPECT_EQ(application->GetPendingSceneName(kUi), "ui/inv");
    EXPECT_THAT(ConfigText(), ::testing::Not(HasSubstr("loc_a")));

    // The comma expression destroys the first application before Make builds the second, so the
    // two never exist side by side.
    std::unique_ptr<CApplication> next = (application.reset(), Make());
    next->GetConfig().Load();
    next->OpenFirstScenes("MISC/2LOGO");
    EXPECT_EQ(next->GetPendingSceneName(kScene), "misc/2logo");
}

TEST_F(ApplicationTest, DisplayModeSwitchSavesStartsTheNewInstanceAndEndsTheLoop) {
    std::unique_ptr<CApplication> application = Prepared("fullscreen=\"true\"");
    ASSERT_TRUE(application->GetSoundEngine().Init());
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    // Moves the application time on, so that the save made by the switch does not fall in the same
    // moment as the change of player.
    application->Update(100);
    Place(*application, EApplicationSceneLayer::SCENE, "loc_b/scene2");
    std::vector<std::string> started;
    // Takes the place of launching a process: it keeps the command line for the checks below and
    // returns true to report that the new instance started.
    application->SetRestartStarter([&](const std::vector<std::string>& argv, std::string&) {
        started = argv;
        return true;
    });
    application->RestartForFullscreen();
    // An assertion that ends the test, because the lines below index into the vector and would
    // read past its end if the starter had not been called.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(std::filesystem::path(started[0]).filename(), "app_tests");
    EXPECT_EQ(started[1], "--restart");
    EXPECT_THAT(ConfigText(), HasSubstr("_restartscene=\"loc_b/scene2\""));
    EXPECT_TRUE(std::filesystem::exists(UserFolder() + "/Ann.save"));
    // A successful start has three effects together: the application counts as handed over, its
    // loop is asked to quit, and its sound is off so that it does not play on beside the new
    // instance.
    EXPECT_TRUE(application->HasHandedOver());
    EXPECT_TRUE(application->GetQuitFlag());
    EXPECT_FALSE(CSoundEngine::IsSoundEnabled());
    EXPECT_TRUE(Logged({false, "F10 Toggle Fullscreen"}));
    // The pass that made the switch draws nothing more.
    calls.clear();
    // The pass still updates the scene, with a step of 166 although the time given is 100000, but
    // no "render" entry may follow the update.
    application->RunPass({}, 100000);
    EXPECT_THAT(calls, ElementsAre("loc_b/scene2 update 166"));
}

TEST_F(ApplicationTest, DisplayModeSwitchThatCannotStartTheNewInstanceGoesOn) {
    std::unique_ptr<CApplication> application = Prepared("fullscreen=\"true\"");
    ASSERT_TRUE(application->GetSoundEngine().Init());
    // Returning false reports that nothing was started; the text put in reason comes back in the
    // log as "Restart: no such program".
    application->SetRestartStarter([](const std::vector<std::string>&, std::string& reason) {
        reason = "no such program";
        return false;
    });
    application->RestartForFullscreen();
    // A failed start must leave the application as usable as before: not handed over, not
    // quitting, and with sound.
    EXPECT_FALSE(application->HasHandedOver());
    EXPECT_FALSE(application->GetQuitFlag());
    EXPECT_TRUE(CSoundEngine::IsSoundEnabled());
    const std::vector<LogEntry> log = Log();
    // Guards the unsigned subtraction below, which would wrap round on a log of fewer than two
    // entries. The error entry comes first and the plain entry with the starter's reason last.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], (LogEntry{true, "Fullscreen toggle restart - something went wrong"}));
    EXPECT_EQ(log.back(), (LogEntry{false, "Restart: no such program"}));
}

// A window asked for on a turned desktop: where it fits the portrait limits (1024 x 1280) the
// program restarts into it and the new instance keeps it; below them full screen stays, for
// this run and the next.
struct TurnedDesktopRow {
    const char* name;
    irr::core::dimension2di desktop;
    // The expected outcome: true when the width is at least 1024 and the height at least 1280.
    bool fits;
};

class WindowOnATurnedDesktop : public ApplicationTest, public ::testing::WithParamInterface<TurnedDesktopRow> {};

TEST_P(WindowOnATurnedDesktop, IsKeptByTheRestartWhereItFits) {
    const TurnedDesktopRow& row = GetParam();
    // Sets the row's desktop before the application is made; it stays in force for the second
    // application further down too.
    display = {true, row.desktop.Width, row.desktop.Height, true, 96};
    std::unique_ptr<CApplication> application = Prepared("fullscreen=\"true\"");
    int restarts = 0;
    application->SetRestartStarter([&](const std::vector<std::string>&, std::string&) {
        ++restarts;
        return true;
    });
    // One call has two possible outcomes. On a desktop that fits, the starter is called once and
    // the configuration says windowed; otherwise nothing restarts, full screen stays set and the
    // resolution message is pending.
    OPT_SetFullScreen(false);
    EXPECT_EQ(restarts, row.fits ? 1 : 0);
    EXPECT_EQ(application->GetConfig().fullscreen, !row.fits);
    EXPECT_EQ(application->IsResolutionMessagePending(), !row.fits);

    // Plays the next start with the configuration the first application left behind, again
    // destroying the old one before the new one is made.
    std::unique_ptr<CApplication> next = (application.reset(), Make("--restart"));
    next->PrepareInit(1024, 768, 1024, 768);
    EXPECT_EQ(next->GetConfig().fullscreen, !row.fits);
    // The window size shows the mode really chosen: 1024 x 768 for a window, the whole desktop for
    // full screen. On the 1023 x 1280 row, for example, it is 1023 x 1280.
    EXPECT_EQ(next->GetWindowSize(), row.fits ? irr::core::dimension2di(1024, 768) : row.desktop);
    // The message belongs to the run in which the window was asked for, so the next start does not
    // raise it again.
    EXPECT_FALSE(next->IsResolutionMessagePending());
}

// The rows sit on both sides of each limit: 1024 x 1280 just fits, 1023 x 1280 misses the width by
// one and 1152 x 1279 misses the height by one. A comparison that is off by one fails at least one
// row.
INSTANTIATE_TEST_SUITE_P(Rows, WindowOnATurnedDesktop,
                         ::testing::Values(TurnedDesktopRow{"AboveTheLimits", {1080, 1920}, true},
                                           TurnedDesktopRow{"AtTheLimits", {1024, 1280}, true},
                                           TurnedDesktopRow{"NarrowerThanTheLimit", {1023, 1280}, false},
                                           TurnedDesktopRow{"LowerThanTheLimit", {1152, 1279}, false}),
                         RowName());

TEST_F(ApplicationTest, TheTeardownSilencesTheSoundBeforeTheScenesGo) {
    std::unique_ptr<CApplication> application = Make();
    ASSERT_TRUE(application->GetSoundEngine().Init());
    // Starts as true so that the check fails as well if the scene is never destroyed and the
    // report never runs.
    bool soundWhenTheSceneWent = true;
    const auto report = [&] { soundWhenTheSceneWent = CSoundEngine::IsSoundEnabled(); };
    // The test keeps no pointer to the scene, so its destructor runs when the application lets go
    // of it.
    application->GetLayers().Set(EApplicationSceneLayer::SCENE, std::make_shared<DestructionReport>(report));
    // Done by hand and not left to the end of the scope: locals are destroyed in reverse order, so
    // the flag the report writes to would be gone before the application.
    application.reset();
    EXPECT_FALSE(soundWhenTheSceneWent);
}

// The main loop's end saves; the scenes go after it, at the same application time, and what
// they store as they go is in the file too.
TEST_F(ApplicationTest, WhatTheScenesStoreAsTheGameEndsIsSaved) {
    std::unique_ptr<CApplication> application = Make();
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    application->Update(100);
    application->GetLayers().Set(EApplicationSceneLayer::SCENE, std::make_shared<StoresAtUnload>());
    application->Run();  // no device: only the end's save
    // The scene sets its flag only during this teardown, after Run has already saved. No Update
    // lies between, so a further save at an unchanged time must still be written.
    application.reset();
    EXPECT_TRUE(SavedWithTheFlag(UserFolder() + "/Ann.save"));
}

// A player changed in the moment of a save: the old player's file gets what changed since.
TEST_F(ApplicationTest, ChangingPlayerRightAfterASaveKeepsWhatChangedSince) {
    std::unique_ptr<CApplication> application = Make();
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    application->Update(100);
    application->GetCurrentSavedGame()->AutoSave();
    // Set after the AutoSave with no Update in between, so both saves fall at the same application
    // time. If the one made by the change of player were skipped as a repeat, this flag would be
    // lost.
    application->GetCurrentSavedGame()->SetFlag({5, 0, 0, 0}, "kept_at_unload", true);
    application->ChangePlayer("Bob", EDifficulty::NORMAL);
    EXPECT_TRUE(SavedWithTheFlag(UserFolder() + "/Ann.save"));
}

// Each way of replacing the game saves the old one before anything reads a file: whatever
// the last player did since the last save is found when that player's file is read next, at
// once (the same player again, A to B to A in one go) or at the next start.
struct ReplacementRow {
    const char* name;
    std::function<void(CApplication&)> replace;
    bool backToAnn;  // the game current afterwards is Ann's, read from her file
};

class GameReplacement : public ApplicationTest, public ::testing::WithParamInterface<ReplacementRow> {};

// Ann's file is first written without the flag, then the flag is set in memory only. Finding it on
// disk after the replacement therefore proves that the replacement saved the old game itself.
TEST_P(GameReplacement, FindsWhatTheOldGameDidSinceItsLastSave) {
    std::unique_ptr<CApplication> application = Make();
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    application->Update(100);
    application->GetCurrentSavedGame()->AutoSave();
    {
        // Made for every row, though only the checkpoint row loads it. It is a separate game
        // without the flag, so the flag found in Ann's file cannot have come from it.
        CSavedGame checkpoint("chapter2", EDifficulty::NORMAL);
        ASSERT_TRUE(checkpoint.Save(UserFolder() + "/chapter2.cp"));
    }
    application->GetCurrentSavedGame()->SetFlag({5, 0, 0, 0}, "kept_at_unload", true);
    GetParam().replace(*application);
    EXPECT_TRUE(SavedWithTheFlag(UserFolder() + "/Ann.save"));
    if (GetParam().backToAnn)
        EXPECT_TRUE(application->GetCurrentSavedGame()->GetFlag({5, 0, 0, 0}, "kept_at_unload"));
}

// The rows differ in when Ann's file is read again. The same player and the there-and-back change
// read it within the call, so the save must be complete by then; the last two leave another game
// current, and only the file can show what Ann did.
INSTANTIATE_TEST_SUITE_P(
    Rows, GameReplacement,
    ::testing::Values(
        ReplacementRow{"TheSamePlayer", [](CApplication& app) { app.ChangePlayer("Ann", EDifficulty::NORMAL); },
                       true},
        ReplacementRow{"AnotherPlayerAndBack",
                       [](CApplication& app) {
                           app.ChangePlayer("Bob", EDifficulty::NORMAL);
                           app.ChangePlayer("Ann", EDifficulty::NORMAL);
                       },
                       true},
        ReplacementRow{"ACheckpoint", [](CApplication& app) { ASSERT_TRUE(app.LoadCheckpoint("chapter2.cp")); },
                       false},
        ReplacementRow{"AChangeThenTheEnd",
                       [](CApplication& app) {
                           // From here on the current game is Bob's, so the save at the end of Run
                           // cannot rescue Ann's flag; the change of player must already have
                           // written it.
                           app.ChangePlayer("Bob", EDifficulty::NORMAL);
                           app.Run();  // no device: only the end's save
                       },
                       false}),
    RowName());

// A replacement of the game asked for by a script that the steps of another run (here the
// unload of the scene it ends) is refused and does nothing: the one under way completes whole,
// and no file holds a game that was not played.
struct NestedReplacementRow {
    const char* name;
    // The test calls outer itself; inner is called by the scene's unload while outer is still
    // running.
    std::function<void(CApplication&)> outer, inner;
    // The exact text of the expected error entry, naming both the refused call and the one under
    // way.
    const char* refusal;
    const char* player;  // the current game's and the configuration's afterwards
};

class NestedReplacement : public ApplicationTest, public ::testing::WithParamInterface<NestedReplacementRow> {};

TEST_P(NestedReplacement, IsRefusedAndTheOneUnderWayCompletes) {
    const NestedReplacementRow& row = GetParam();
    std::unique_ptr<CApplication> application = Make();
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    ASSERT_TRUE(CSavedGame("chapter2", EDifficulty::NORMAL).Save(UserFolder() + "/chapter2.cp"));
    application->Update(100);
    application->GetCurrentSavedGame()->SetFlag({5, 0, 0, 0}, "kept_at_unload", true);
    // Placed after Ann has become the current player, so that the unload which triggers inner
    // comes from row.outer and not from the setup.
    application->GetLayers().Set(EApplicationSceneLayer::SCENE, std::make_shared<ReplacesAtUnload>(row.inner));

    row.outer(*application);
    EXPECT_TRUE(Logged({true, row.refusal}));
    EXPECT_EQ(application->GetCurrentSavedGame()->playerName, row.player);
    EXPECT_EQ(application->GetConfigPlayer(), row.player);
    EXPECT_THAT(ConfigText(), HasSubstr("last_player=\"" + std::string(row.player) + "\""));
    // A refused change of player must stop before it creates anything, so no file for Carl may
    // appear.
    EXPECT_FALSE(std::filesystem::exists(UserFolder() + "/Carl.save"));
    // Ann's file holds what Ann played, never the checkpoint.
    EXPECT_TRUE(SavedWithTheFlag(UserFolder() + "/Ann.save"));
}

// In the checkpoint row the player afterwards is "Ann" although the checkpoint was saved under the
// name "chapter2": the loaded game goes on under the current player's name. In the other two rows
// the outer change completes and leaves Bob.
INSTANTIATE_TEST_SUITE_P(
    Rows, NestedReplacement,
    ::testing::Values(
        NestedReplacementRow{"AChangeOfPlayerInAChangeOfPlayer",
                             [](CApplication& app) { app.ChangePlayer("Bob", EDifficulty::NORMAL); },
                             [](CApplication& app) { app.ChangePlayer("Carl", EDifficulty::NORMAL); },
                             "ChangePlayer(\"Carl\") refused: called while ChangePlayer(\"Bob\") replaces the game",
                             "Bob"},
        NestedReplacementRow{"AChangeOfPlayerInACheckpoint",
                             [](CApplication& app) { EXPECT_TRUE(app.LoadCheckpoint("chapter2.cp")); },
                             [](CApplication& app) { app.ChangePlayer("Carl", EDifficulty::NORMAL); },
                             "ChangePlayer(\"Carl\") refused: called while LoadCheckpoint(\"chapter2.cp\") replaces "
                             "the game",
                             "Ann"},
        NestedReplacementRow{"ACheckpointInAChangeOfPlayer",
                             [](CApplication& app) { app.ChangePlayer("Bob", EDifficulty::NORMAL); },
                             [](CApplication& app) { EXPECT_FALSE(app.LoadCheckpoint("chapter2.cp")); },
                             "LoadCheckpoint(\"chapter2.cp\") refused: called while ChangePlayer(\"Bob\") replaces "
                             "the game",
                             "Bob"}),
    RowName());

// The scenes' unload at the program's end asks for a replacement: refused, the player's file
// holds what was played and the configuration's player stays.
TEST_F(ApplicationTest, AReplacementAskedAsTheProgramEndsIsRefused) {
    for (const bool checkpoint : {false, true}) {
        std::unique_ptr<CApplication> application = Make();
        application->ChangePlayer("Ann", EDifficulty::NORMAL);
        ASSERT_TRUE(CSavedGame("chapter2", EDifficulty::NORMAL).Save(UserFolder() + "/chapter2.cp"));
        application->Update(100);
        application->GetCurrentSavedGame()->SetFlag({5, 0, 0, 0}, "kept_at_unload", true);
        application->GetLayers().Set(EApplicationSceneLayer::SCENE,
                                     std::make_shared<ReplacesAtUnload>([checkpoint](CApplication& app) {
                                         // The two calls report a refusal differently:
                                         // LoadCheckpoint returns false, which is checked on the
                                         // spot, while a refused ChangePlayer is recognised by its
                                         // log entry and by the files.
                                         if (checkpoint)
                                             EXPECT_FALSE(app.LoadCheckpoint("chapter2.cp"));
                                         else
                                             app.ChangePlayer("Carl", EDifficulty::NORMAL);
                                     }));
        application->Run();  // no device: only the end's save
        // Ends the application inside the loop, so that the files and the log are examined after
        // the whole teardown and the next round begins with a new application.
        application.reset();
        const std::string call = checkpoint ? "LoadCheckpoint(\"chapter2.cp\")" : "ChangePlayer(\"Carl\")";
        EXPECT_TRUE(Logged({true, call + " refused: called while the program ends"}));
        EXPECT_TRUE(SavedWithTheFlag(UserFolder() + "/Ann.save")) << call;
        EXPECT_THAT(ConfigText(), HasSubstr("last_player=\"Ann\"")) << call;
        EXPECT_FALSE(std::filesystem::exists(UserFolder() + "/Carl.save")) << call;
    }
}

TEST_F(ApplicationTest, ChangingPlayerSavesTheOldGameAndKeepsTheNewPlayer) {
    std::unique_ptr<CApplication> application = Make();
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    EXPECT_EQ(application->GetCurrentSavedGame()->playerName, "Ann");
    EXPECT_THAT(ConfigText(), HasSubstr("last_player=\"Ann\""));
    application->Update(100);
    application->ChangePlayer("Bob", EDifficulty::NORMAL);
    EXPECT_TRUE(Logged({false, "Game saved for player Ann"}));
    // Both getters must lead to the same object, so scripts and the application work on one game
    // after a change of player.
    EXPECT_EQ(application->GetSavedGame(), application->GetCurrentSavedGame());
    EXPECT_FALSE(application->GetPlayerLoadErrorFlag());

    application->Update(100);
    // Deletes the current player, Bob, and leaves Ann's file alone. The files are looked at only
    // after the reset, so the check also covers that the teardown does not write Bob's file again.
    application->DeletePlayer();
    application.reset();
    EXPECT_TRUE(std::filesystem::exists(UserFolder() + "/Ann.save"));
    EXPECT_FALSE(std::filesystem::exists(UserFolder() + "/Bob.save"));
}

TEST_F(ApplicationTest, APlayerNameThatIsNoFileNameIsRefusedAndThePlayerStays) {
    std::unique_ptr<CApplication> application = Make();
    application->ChangePlayer("Ann", EDifficulty::NORMAL);
    // The pointer is kept to show that the refusal leaves the very same game object in place, not
    // a fresh one loaded for Ann.
    CSavedGame* ann = application->GetCurrentSavedGame();
    // The names become part of a save file's path, so a separator or ".." would lead out of the
    // player's folder or name no file at all.
    for (const char* name : {"../Bob", "a/b", ".."}) {
        application->ChangePlayer(name, EDifficulty::NORMAL);
        EXPECT_EQ(application->GetCurrentSavedGame(), ann) << name;
        EXPECT_TRUE(Logged({false, std::string("Player name refused as a file name: \"") + name + "\""})) << name;
    }
    EXPECT_THAT(ConfigText(), HasSubstr("last_player=\"Ann\""));
}

TEST_F(ApplicationTest, SceneTypeIsThatOfTheListedNameWithItsCapitals) {
    std::unique_ptr<CApplication> application = Make();
    auto item = std::make_shared<TSceneInfoCacheItem>();
    item->name = "loc_a/pocket";
    item->scenetype = 5;
    application->GetDatabase().sceneList.Set(TSceneGuid(1, 2, 3, 4), item);
    // The lookup compares names exactly, unlike ChangeScene, which lower-cases its argument first.
    // The listed "loc_a/pocket" gives its 5; a spelling that is not in the list gives 0.
    EXPECT_EQ(application->GetSceneType("loc_a/pocket"), 5);
    EXPECT_EQ(application->GetSceneType("Loc_A/Pocket"), 0);
}

TEST_F(ApplicationTest, MissingBaseFolderIsReportedToMainAfterItsErrorEntry) {
    // The application here is a temporary that is destroyed at the end of this statement; the
    // entries are still found by the checks that follow.
    EXPECT_FALSE(Make()->SetBaseDirectory(home.File("gone")));
    EXPECT_TRUE(Logged({false, "Set base directory: " + home.File("gone")}));
    EXPECT_TRUE(Logged({true, "Base directory: " + home.File("gone") + " does not exist. HALTING."}));
}

TEST_F(ApplicationTest, ScriptsThatCannotStartAreReportedToMainAfterTheirErrorEntry) {
    // The Python interpreter belongs to the whole process, so the body goes on only in a process
    // where starting it cannot disturb other tests.
    if (!RunsInThisProcess()) return;
    // An interpreter this process started before the game's.
    CScriptEngine earlier;
    // Start returns an empty optional on success, so comparing with nullopt checks that the first
    // interpreter really runs.
    ASSERT_EQ(earlier.Start(Scripting::GetBuiltinModules()), std::nullopt);
    const std::string base = home.File("game");
    MakeGameFolder(base);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(base);
    std::unique_ptr<CApplication> application = Make();
    application->SetScriptModules(Scripting::GetBuiltinModules());
    EXPECT_FALSE(application->SetBaseDirectory(base));
    // The current directory is shared by the whole process, so it is put back as soon as the call
    // is done.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(Logged({true, "ScriptEngine: Python can be started only once per process"}));
    // The game's engine, which started nothing, ends nothing.
    application.reset();
    // The earlier engine is still in scope here, so the interpreter must still be running; a
    // teardown that finalised Python regardless of who started it would fail this check.
    EXPECT_TRUE(Py_IsInitialized());
}

TEST_F(ApplicationTest, ScriptFunctionsReadAndChangeTheirFlags) {
    WriteConfig("conf_version=\"broken");  // unreadable: the load sets the error flag
    std::unique_ptr<CApplication> application = Make();
    application->GetConfig().Load();
    EXPECT_TRUE(application->GetConfigLoadErrorFlag());
    application->ResetConfigLoadErrorFlag();
    EXPECT_FALSE(application->GetConfigLoadErrorFlag());

    application->SetLoadedFromExtraContent(true);
    EXPECT_TRUE(application->GetLoadedFromExtraContent());
    CApplication::SetShowWallpapers(true);
    EXPECT_TRUE(CApplication::GetShowWallpapers());
    // The flag is static and outlives the application, so it is set back lest later tests in the
    // same process find it changed.
    CApplication::SetShowWallpapers(false);

    EXPECT_FALSE(application->GetQuitFlag());
    application->ExitGame();
    EXPECT_TRUE(application->GetQuitFlag());
}

TEST_F(ApplicationTest, FailureQuitEndsTheLoopAsQuittingDoesWithExitCode1) {
    std::unique_ptr<CApplication> application = Make();
    application->ExitGame();
    EXPECT_EQ(application->GetExitCode(), 0);
    // Called after an ordinary quit on purpose: the exit code must still change from 0 to 1 when
    // the loop has already been asked to end.
    application->QuitWithFailure();
    EXPECT_TRUE(application->GetQuitFlag());
    EXPECT_EQ(application->GetExitCode(), 1);
}

TEST_F(ApplicationTest, MoveEventsStoreTheMousePosition) {
    std::unique_ptr<CApplication> application = Make();
    AppInputEvent move;
    move.type = AppInputEvent::MOVE;
    move.x = 12.5f;
    move.y = 700;
    application->HandleInput(move);
    // Its type is left at the default, which must not count as a move: the x of 1 may not replace
    // the stored 12.5. The half also shows that positions are kept as fractions and not rounded to
    // whole pixels.
    AppInputEvent press;
    press.x = 1;
    application->HandleInput(press);
    EXPECT_EQ(application->GetMousePosition(), irr::core::vector2df(12.5f, 700));
}
