// The DIALOG layer: a box there stops the layers below it, delayed calls and clock alike; a
// plain game scene there lets them run on.

#include "GameLayerTestSupport.h"

#include "support/RowName.h"

#include <algorithm>

using namespace VE;
using namespace VE::Test;

namespace {

// One case: the type given to the scene on the DIALOG layer, and whether the hall beneath it
// should go on running.
struct TDialogRow {
    const char* name;
    const char* type;  // the DIALOG scene's scenetype
    bool belowRuns;
};

class DialogLayer : public GameApplicationTest, public ::testing::WithParamInterface<TDialogRow> {
protected:
    // The text must match the whole entry. The log is kept in a local so that both iterators
    // belong to the same vector.
    bool Logged(const std::string& text) const {
        const std::vector<LogEntry> log = Log();
        return std::any_of(log.begin(), log.end(), [&](const LogEntry& entry) { return entry.text == text; });
    }
};

}  // namespace

TEST_P(DialogLayer, StopsTheLayersBelowOnlyForABox) {
    if (!RunsInThisProcess()) return;
    WriteScene("castle/hall", "5c000000-0000-0000-0000-000000000001", "none");
    // The hall asks for a call 50 ms after its setup, and the printed line shows in the log
    // whether that call ran.
    WriteModule("CASTLE_HALL", "import ve\n"
                               "class CASTLE_HALL:\n"
                               "    def __init__(self, layer):\n"
                               "        self.layer = layer\n"
                               "    def SCENE_SETUP(self):\n"
                               "        ve.GetScene(self.layer).CallLater(50, lambda: print('hall called'))\n");
    WriteScene("castle/over", "5c000000-0000-0000-0000-000000000002", GetParam().type);
    // The upper scene's script does nothing, so the rows differ only in the scene's type.
    WriteModule("CASTLE_OVER", "class CASTLE_OVER:\n    def __init__(self, layer):\n        pass\n");
    Open();
    // A fatal failure inside Open leaves only Open, so the test has to stop here by itself.
    ASSERT_FALSE(HasFatalFailure());
    CBaseScene& hall = Show(EApplicationSceneLayer::SCENE, "castle/hall");
    Show(EApplicationSceneLayer::DIALOG, "castle/over");
    // One step of 100 ms is past the 50 ms delay: a running hall has made its call and its clock
    // reads 100, while a stopped one has logged nothing and still reads 0.
    application->Update(100);
    EXPECT_EQ(Logged("hall called"), GetParam().belowRuns);
    EXPECT_EQ(hall.GetTime(), GetParam().belowRuns ? 100u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, DialogLayer,
                         ::testing::Values(TDialogRow{"PlainGameScene", "none", true},
                                           TDialogRow{"MessageBox", "msg", false}),
                         RowName());
