// The scripts choose the player: "ChangePlayer" makes that player's saved game current and keeps
// the name in the configuration, which "GetConfigPlayer" reads.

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
