// A yes/no quest of a room with restart="True", played with real X input: its question,
// answered "No", comes again at the room's next load, whether the player comes back from the
// title, from another room or into a new start of the program; answered "Yes", it completes
// and is asked no more.

#include "SmallGameSupport.h"
#include "support/RowName.h"

#include <string>

using namespace VE;
using namespace VE::Test;

namespace {

// The way out of the room and back: a HUD key asks for the scene, then R for the room; no
// scene: the game is quit and started again, in the room.
struct WayBackRow {
    const char* name;
    KeySym key;
    const char* scene;
};

class QuestRestart : public RoomsGameTest, public ::testing::WithParamInterface<WayBackRow> {
protected:
    void SetUp() override {
        RoomsGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Stage("data/locations/misc/2logo/scene.xml", "<Scene uid=\"" + kRoom + "\" scenetype=\"none\"/>");
        Stage("data/locations/misc/2logo/widgets.xml", "<Scene/>");
        StageRing("restart=\"True\"");
        WriteScript("MISC_2LOGO", Module("MISC_2LOGO", kSaysWhenItTakesInput));
        WritePack();
    }
    // Out of the room and back the row's way, until the room takes input; the place in the
    // application log from which its new load is told (0 after a new start, whose log is new).
    size_t ComeBack() {
        const WayBackRow& row = GetParam();
        if (!row.scene[0]) {
            QuitGame();
            Start();
            EXPECT_TRUE(FindWindow());
            EXPECT_TRUE(LoggedSinceSoon(0, "takes input")) << "the room never took input";
            return 0;
        }
        EXPECT_TRUE(GoByKey(row.key, row.scene));
        const size_t mark = AppLog().size();
        EXPECT_TRUE(GoByKey(XK_r, "misc/2logo"));
        return mark;
    }
    // The box has come since the mark, and takes input.
    bool Asked(size_t mark) const { return LoggedSinceSoon(mark, "box takes input for Tester"); }
};

TEST_P(QuestRestart, ANoIsAskedAgainAtTheRoomsNextLoadAndAYesIsFinal) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(Asked(0));
    ASSERT_TRUE(Answer(kNoX, "Yes/no box.no"));

    const size_t back = ComeBack();
    ASSERT_TRUE(Asked(back)) << "the question was not asked again";
    ASSERT_TRUE(Answer(kYesX, "Yes/no box.yes"));
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest completed: ring"); }, kClickTime));

    // The room's load asks for the box before the room says it takes input.
    const size_t again = ComeBack();
    EXPECT_FALSE(LoggedSince(again, [](const std::string& line) {
        return line.find("ui/yes_no_box requested") != std::string::npos;
    })) << "the completed quest was asked again";
    QuitGame();
    EXPECT_EQ(QuestIn("Tester", kRing), "completed");
}

INSTANTIATE_TEST_SUITE_P(Ways, QuestRestart,
                         ::testing::Values(WayBackRow{"FromTheTitle", XK_m, "misc/main_menu"},
                                           WayBackRow{"FromAnotherRoom", XK_h, "misc/hall"},
                                           WayBackRow{"AfterANewStart", 0, ""}),
                         RowName());

}  // namespace
