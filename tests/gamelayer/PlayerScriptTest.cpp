// The scripts choose the player: "ChangePlayer" makes that player's saved game current and keeps
// the name in the configuration, which "GetConfigPlayer" reads; the scene-load scripts active
// are then the new player's.

#include "GameLayerTestSupport.h"

#include "game/progress/SavedGame.h"
#include "script/ScriptEngine.h"

#include <gmock/gmock.h>

#include <boost/python.hpp>

#include <filesystem>

using namespace VE;
using namespace VE::Test;

namespace {

class PlayerScript : public GameApplicationTest {
protected:
    std::string ConfigPlayer() const {
        return boost::python::extract<std::string>(
            CallScript(CScriptEngine::GetStartupModule(), "__import__('ve').GetConfigPlayer()"))();
    }
    // A value of the start-up module's namespace, where the load scripts run.
    int Runs(const char* name) const {
        return boost::python::extract<int>(CallScript(CScriptEngine::GetStartupModule(), name))();
    }
};

// Before a script chooses a player the game is a nameless one: the progress calls act on it,
// and it is never saved.
TEST_F(PlayerScript, BeforeAnyPlayerTheProgressCallsActOnTheNamelessGame) {
    if (!RunsInThisProcess()) return;
    WriteScene("castle/hall", "5c000000-0000-0000-0000-000000000001", "none");
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CScriptEngine::Exec("import ve\nve.EventScriptObjectiveReached('door open')\nve.SaveGame()\n");
    EXPECT_TRUE(boost::python::extract<bool>(
        CallScript(CScriptEngine::GetStartupModule(), "__import__('ve').IsObjectiveReached('door open')"))());
    ASSERT_NE(application->GetCurrentSavedGame(), nullptr);
    EXPECT_EQ(application->GetCurrentSavedGame()->playerName, "");
    for (const auto& entry : std::filesystem::directory_iterator(home.File("share/VisualEngine/lnfw3")))
        EXPECT_EQ(entry.path().filename().string().find(".save"), std::string::npos) << entry.path();
}

TEST_F(PlayerScript, ChangePlayerMakesThePlayersSavedGameCurrentAndKeepsTheName) {
    if (!RunsInThisProcess()) return;
    WriteScene("castle/hall", "5c000000-0000-0000-0000-000000000001", "none");
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ConfigPlayer(), "");
    CScriptEngine::Exec("import ve\nve.ChangePlayer('Ann', ve.DIFFICULTY.CHALLENGE)\n");
    ASSERT_NE(application->GetCurrentSavedGame(), nullptr);
    EXPECT_EQ(application->GetCurrentSavedGame()->playerName, "Ann");
    EXPECT_EQ(application->GetCurrentSavedGame()->GetDifficulty(), EDifficulty::CHALLENGE);
    EXPECT_EQ(ConfigPlayer(), "Ann");
    EXPECT_THAT(ReadFileBytes(home.File("share/VisualEngine/lnfw3/lnfw3.ini")), ::testing::HasSubstr("last_player=\"Ann\""));
}

// Each counts its runs in the start-up module's namespace.
std::string CountingLoadScript(const std::string& name, int n) {
    return "<SceneLoadScript name=\"" + name + "\" uid=\"5c1a0000-0000-0000-0000-00000000000" + std::to_string(n) +
           "\" script=\"" + name + "_runs = globals().get('" + name + "_runs', 0) + 1\"/>";
}

const GuidT<GUID_SCENE> kHud = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-0000000000aa");

class LoadScriptPlayers : public PlayerScript {
protected:
    // The hall with the load scripts "door" (uid ...01) and "lamp" (...02), the HUD, and the
    // garden, a location of no load scripts of its own.
    void WriteGame() const {
        WriteScene("castle/hall", "5c000000-0000-0000-0000-000000000001", "none", "",
                   {{"scene_load_scripts.xml", "<SceneLoadScripts>" + CountingLoadScript("door", 1) +
                                                   CountingLoadScript("lamp", 2) + "</SceneLoadScripts>"}});
        WriteScene("garden/pond", "5c000000-0000-0000-0000-000000000003", "none");
        WriteScene("ui/inv", GuidToString(kHud), "interface");
        WriteModule("UI_INV", "class UI_INV:\n    def __init__(self, layer):\n        pass\n");
    }
    std::string ActiveSet() const { return application->GetCurrentSavedGame()->GetString(kHud, "active_scripts"); }
};

}  // namespace

// A load script one player activated is not active for the next, nor kept in that player's
// saved set; back to the first player, it runs once, as at a game's start, however many
// locations hold a copy of it, and every copy is active.
TEST_F(LoadScriptPlayers, TheActiveLoadScriptsAreTheNewPlayersAndRunOnceAtTheChange) {
    if (!RunsInThisProcess()) return;
    WriteGame();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Show(EApplicationSceneLayer::UI, "ui/inv");

    CScriptEngine::Exec("import ve\nve.ChangePlayer('Ann', ve.DIFFICULTY.NORMAL)\n"
                        "ve.ActivateSceneLoadScript('castle', 'door')\n");
    EXPECT_EQ(ActiveSet(), "5c1a0000-0000-0000-0000-000000000001");
    EXPECT_EQ(Runs("door_runs"), 1);
    CScriptEngine::Exec("import ve\nve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)\n"
                        "ve.ActivateSceneLoadScript('castle', 'lamp')\n");
    EXPECT_EQ(ActiveSet(), "5c1a0000-0000-0000-0000-000000000002");
    application->GetDatabase().GetSceneScriptStorage("garden");  // a third location's copy
    CScriptEngine::Exec("import ve\nve.ChangePlayer('Ann', ve.DIFFICULTY.NORMAL)\n");
    EXPECT_EQ(ActiveSet(), "5c1a0000-0000-0000-0000-000000000001");
    EXPECT_EQ(Runs("door_runs"), 2);
    EXPECT_EQ(Runs("lamp_runs"), 1);
    for (const char* location : {"castle", "garden", "ui"}) {
        TSceneLoadScriptPtr door, lamp;
        CSceneScriptStorage& storage = application->GetDatabase().GetSceneScriptStorage(location);
        ASSERT_TRUE(storage.FindScriptByName("door", door)) << location;
        ASSERT_TRUE(storage.FindScriptByName("lamp", lamp)) << location;
        EXPECT_TRUE(door->active) << location;
        EXPECT_FALSE(lamp->active) << location;
    }
}

// The HUD's load, a game's start, runs each saved load script once, whatever the locations
// whose copies the game holds by then.
TEST_F(LoadScriptPlayers, AGamesStartRunsEachSavedLoadScriptOnce) {
    if (!RunsInThisProcess()) return;
    WriteGame();
    Open();
    ASSERT_FALSE(HasFatalFailure());
    application->GetCurrentSavedGame()->SetString(kHud, "active_scripts",
                                                  "5c1a0000-0000-0000-0000-000000000001;5c1a0000-0000-0000-0000-000000000002");
    for (const char* location : {"castle", "garden"}) application->GetDatabase().GetSceneScriptStorage(location);
    Show(EApplicationSceneLayer::UI, "ui/inv");
    EXPECT_EQ(Runs("door_runs"), 1);
    EXPECT_EQ(Runs("lamp_runs"), 1);
}
