// The scripts choose the player: "ChangePlayer" makes that player's saved game current and keeps
// the name in the configuration, which "GetConfigPlayer" reads.

#include "GameLayerTestSupport.h"

#include "game/progress/SavedGame.h"
#include "script/ScriptEngine.h"

#include <gmock/gmock.h>

#include <boost/python.hpp>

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
