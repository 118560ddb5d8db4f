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

}  // namespace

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

// A load script one player activated is not active for the next, nor kept in that player's
// saved set; back to the first player, it runs once, as when that player's game is loaded.
TEST_F(PlayerScript, TheActiveLoadScriptsAreTheNewPlayers) {
    if (!RunsInThisProcess()) return;
    // Each counts its runs in the start-up module's namespace.
    const auto loadScript = [](const std::string& name, int n) {
        return "<SceneLoadScript name=\"" + name + "\" uid=\"5c1a0000-0000-0000-0000-00000000000" + std::to_string(n) +
               "\" script=\"" + name + "_runs = globals().get('" + name + "_runs', 0) + 1\"/>";
    };
    WriteScene("castle/hall", "5c000000-0000-0000-0000-000000000001", "none", "",
               {{"scene_load_scripts.xml", "<SceneLoadScripts>" + loadScript("door", 1) + loadScript("lamp", 2) +
                                               "</SceneLoadScripts>"}});
    const GuidT<GUID_SCENE> hud = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-0000000000aa");
    WriteScene("ui/inv", GuidToString(hud), "interface");
    WriteModule("UI_INV", "class UI_INV:\n    def __init__(self, layer):\n        pass\n");
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Show(EApplicationSceneLayer::UI, "ui/inv");
    const auto activeSet = [&] { return application->GetCurrentSavedGame()->GetString(hud, "active_scripts"); };

    CScriptEngine::Exec("import ve\nve.ChangePlayer('Ann', ve.DIFFICULTY.NORMAL)\n"
                        "ve.ActivateSceneLoadScript('castle', 'door')\n");
    EXPECT_EQ(activeSet(), "5c1a0000-0000-0000-0000-000000000001");
    EXPECT_EQ(Runs("door_runs"), 1);
    CScriptEngine::Exec("import ve\nve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)\n"
                        "ve.ActivateSceneLoadScript('castle', 'lamp')\n");
    EXPECT_EQ(activeSet(), "5c1a0000-0000-0000-0000-000000000002");
    CScriptEngine::Exec("import ve\nve.ChangePlayer('Ann', ve.DIFFICULTY.NORMAL)\n");
    EXPECT_EQ(activeSet(), "5c1a0000-0000-0000-0000-000000000001");
    CSceneScriptStorage& castle = application->GetDatabase().GetSceneScriptStorage("castle");
    TSceneLoadScriptPtr door, lamp;
    ASSERT_TRUE(castle.FindScriptByName("door", door));
    ASSERT_TRUE(castle.FindScriptByName("lamp", lamp));
    EXPECT_TRUE(door->active);
    EXPECT_FALSE(lamp->active);
    EXPECT_GT(Runs("door_runs"), 1);  // once for each storyline's copy of the record
    EXPECT_EQ(Runs("lamp_runs"), 1);
}
