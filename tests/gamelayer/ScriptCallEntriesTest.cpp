// What the log says when a script names what the game lacks: a location without a navigation
// file, a video (a music track: tests/sound/MusicTest.cpp, where the sound runs).

#include "GameLayerTestSupport.h"

#include "script/ScriptEngine.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace VE;
using namespace VE::Test;

namespace {

struct TCallRow {
    const char* name;
    const char* call;  // a statement with "ve", "scenery" and the hall's widget "screen" at hand
    std::vector<LogEntry> entries;
};

class ScriptCallEntries : public GameApplicationTest, public ::testing::WithParamInterface<TCallRow> {};

}  // namespace

TEST_P(ScriptCallEntries, AreTheLogsEntries) {
    if (!RunsInThisProcess()) return;
    WriteScene("castle/hall", "5c000000-0000-0000-0000-000000000001", "none",
               "<Widget uid=\"00000000-0000-0000-0000-000000000001\" id=\"screen\" size=\"100;100\"/>");
    WriteModule("CASTLE_HALL", "class CASTLE_HALL:\n    def __init__(self, layer):\n        pass\n");
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Show(EApplicationSceneLayer::SCENE, "castle/hall");
    const size_t before = Log().size();
    CScriptEngine::Exec(std::string("import ve, scenery\nscreen = scenery.QueryWidget(0, 'screen')\n") + GetParam().call +
                        "\n");
    const std::vector<LogEntry> log = Log();
    const std::vector<LogEntry> after(log.begin() + std::ptrdiff_t(std::min(before, log.size())), log.end());
    EXPECT_THAT(after, ::testing::ElementsAreArray(GetParam().entries));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScriptCallEntries,
    ::testing::Values(
        TCallRow{"LoadScriptOfALocationWithoutNavigation",
                 "ve.ActivateSceneLoadScript('nowhere', 'door')",
                 {{true, "Storyline resource not found: data/locations/nowhere/navigation.xml"}}},
        TCallRow{"MissingVideo",
                 "screen.PlayVideo('none')",
                 {{true, "ResPack::GetResource: File entry not found - data/video/none.ogv"},
                  {true, "VideoPlayer: no Theora video to play in data/video/none.ogv"}}}),
    RowName());
