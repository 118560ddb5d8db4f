// A pair scene and a single-widget scene of the test's own, played with real X input: what the
// player found is kept however the game ends (a stop signal, the window's close request, the
// window destroyed from outside, the display-mode switch), and a completed scene reports its
// completion once each time it loads.

// Before the X11 headers of the program tests' support, whose macros (Always, None) clash
// with the game's names.
#include "game/progress/SaveFormat.h"
#include "game/progress/SavedGame.h"

#include "SampleGameSupport.h"
#include "TestGameFiles.h"
#include "support/AdoptedProcesses.h"
#include "support/FileLocks.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

using namespace VE;
using namespace VE::Test;

namespace {

// The room (the first scene, "misc/2logo"): its short name in the quest log is "Scene=5d00".
const std::string kRoom = "5d000000-0000-0000-0000-000000000001";
const std::string kBluePicture = "7e000000-0000-0000-0000-000000000001";
const std::string kCompleted = "Scene/Minigame completed: Scene=5d00";

// The room's four squares, 100 x 100 at x 150, 350, 550 and 750, y 200: drawn blue while shown.
TPlace Square(int n) {
    return {200 * n, 250, [](const TPixel& p) { return p.blue > 200 && p.red < 60 && p.green < 60; },
            "a square of the room"};
}

// How the game ends.
enum class EEnding { Signal, CloseRequest, WindowDestroyed };

struct EndingRow {
    const char* name;
    const char* kind;  // the room's scene type
    EEnding ending;
    int signal;  // of the Signal ending
};

class RecordSceneGame : public SampleGameTest {
protected:
    void SetUp() override {
        SampleGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // A window of the picture's own size (window points are game points) for a player of
        // a NORMAL game.
        home.Write("VisualEngine/lnfw3/lnfw3.ini",
                   "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\" "
                   "last_player=\"Tester\" />\n");
        ASSERT_TRUE(CSavedGame("Tester", EDifficulty::NORMAL).Save(home.File("VisualEngine/lnfw3/Tester.save")));
    }
    // What the game's display switch started and left goes with the test.
    void TearDown() override {
        SampleGameTest::TearDown();
        EndChildrenBut(0);
    }

    // The room as a scene of the kind: pairs (square 1 with 2, 3 with 4) or single widgets
    // (each square); its "switch" turns full screen on and off. It says when it takes
    // input and, once set up, which squares it shows. The HUD has the counter, the bar the
    // finds fly to and a skip button.
    void StageGame(const std::string& kind) {
        const std::string room = "data/locations/misc/2logo/";
        Stage(room + "scene.xml", "<Scene uid=\"" + kRoom + "\" scenetype=\"" + kind + "\" skip=\"true\"/>");
        std::string squares;
        for (int n = 1; n <= 4; ++n)
            squares += Widget(n, "w" + std::to_string(n), 200 * n - 50, 200, 100, 100,
                              "rgba=\"255;255;255;255\" img=\"" + kBluePicture + "\"");
        Stage(room + "widgets.xml", "<Scene>" + squares + Widget(5, "switch", 450, 450, 120, 80, Clickable("Switch")) +
                                        "</Scene>");
        Stage(room + "tex/textures.xml",
              "<Scene><Texture uid=\"" + kBluePicture + "\" file=\"blue\" rawsz=\"100;100\" format=\"dxt1\"/></Scene>");
        StagePicture(room + "tex/blue.png", irr::video::SColor(255, 0, 0, 255), 100, 100);
        if (kind == "pair_ho")
            Stage(room + "pair_hiddens.xml", "<PairHiddens>" + Record("PairHidden", 101, "first=\"" + Uid(1) +
                                                                          "\" second=\"" + Uid(2) + "\"") +
                                                 Record("PairHidden", 102, "first=\"" + Uid(3) + "\" second=\"" + Uid(4) + "\"") +
                                                 "</PairHiddens>");
        else
            Stage(room + "cardinal_hiddens.xml", "<CardinalHiddens>" + Record("CardinalHidden", 101, "widget=\"" + Uid(1) + "\"") +
                                                     Record("CardinalHidden", 102, "widget=\"" + Uid(2) + "\"") +
                                                     Record("CardinalHidden", 103, "widget=\"" + Uid(3) + "\"") +
                                                     Record("CardinalHidden", 104, "widget=\"" + Uid(4) + "\"") +
                                                     "</CardinalHiddens>");
        WriteScript("MISC_2LOGO",
                    Module("MISC_2LOGO", kSaysWhenItTakesInput +
                                             "    def AFTER_SCENE_SETUP(self):\n"
                                             "        import scenery\n"
                                             "        shown = [n for n in ('w1', 'w2', 'w3', 'w4')\n"
                                             "                 if scenery.QueryWidget(self.layer, n).GetVisible()]\n"
                                             "        print('shown:' + ''.join(' ' + n for n in shown))\n"
                                             "    def Switch(self):\n"
                                             "        ve.OPT_SetFullScreen(not ve.OPT_GetFullScreen())\n"
                                             "        return True\n"));

        Stage("data/locations/ui/inv/scene.xml", "<Scene uid=\"5d000000-0000-0000-0000-0000000000a1\" scenetype=\"interface\"/>");
        Stage("data/locations/ui/inv/widgets.xml",
              "<Scene>" + Widget(61, "pair_ho_msg", 300, 620, 400, 40, "subclass=\"text\"") +
                  Widget(62, "Inventory", 300, 680, 400, 60) + Widget(63, "btn_skip", 850, 690, 120, 60, Clickable("OnSkip")) +
                  "</Scene>");
        WriteScript("UI_INV", Module("UI_INV", "    def OnSkip(self):\n"
                                               "        ve.GetScene(self.layer).PlayerClickSkip()\n"
                                               "        print('skip pressed')\n"
                                               "        return True\n" +
                                                   kChangesPlayerByKey));
        Stage("data/locations/ui/cursor/scene.xml", "<Scene uid=\"5d000000-0000-0000-0000-0000000000a2\" scenetype=\"cursor\"/>");
        Stage("data/locations/ui/cursor/widgets.xml", "<Scene/>");
        WriteScript("UI_CURSOR", Module("UI_CURSOR", ""));
        WritePack();
        WriteScript("__init__", "");
        WriteScript("pystartup", "from ve import *\n");
    }
    static std::string Record(const std::string& element, int n, const std::string& widgets) {
        return "<" + element + " uid=\"" + Uid(n) + "\" " + widgets + "/>";
    }

    // The game started (again), its window found and its room faded in.
    ::testing::AssertionResult Play() {
        Start();
        if (!FindWindow()) return ::testing::AssertionFailure() << "no game window";
        if (!WaitFor([&] { return Logged({false, "takes input"}) && WindowActive(); }, kClickTime))
            return ::testing::AssertionFailure() << "the room never took input";
        return ::testing::AssertionSuccess();
    }
    // Squares 1 and 2 clicked: the first pair, or two single widgets.
    ::testing::AssertionResult FindTheFirst() const {
        for (const int n : {1, 2})
            if (const ::testing::AssertionResult found = Find(Square(n).x, Square(n).y); !found) return found;
        return ::testing::AssertionSuccess();
    }
    // The room as the game shows it after the first find: squares 1 and 2 gone, 3 and 4 there.
    void ExpectTheFirstFound() const {
        EXPECT_TRUE(Logged({false, "shown: w3 w4"}));
        EXPECT_TRUE(WaitUntilShown(Square(3)));
        EXPECT_TRUE(WaitUntilShown(Square(4)));
        EXPECT_TRUE(WaitUntilShown(Square(1), false));
    }
    // What the room showed when it was last set up.
    std::string LastShown() const {
        const std::vector<LogEntry> log = AppLog();
        const auto last = std::find_if(log.rbegin(), log.rend(),
                                       [](const LogEntry& entry) { return entry.text.rfind("shown:", 0) == 0; });
        return last == log.rend() ? std::string() : last->text;
    }
    // The room's found list in the player's save file.
    std::string FoundIn(const std::string& player) const {
        const Internal::TSaveFileRead read =
            Internal::DecodeSaveFile(ReadFileBytes(home.File("VisualEngine/lnfw3/" + player + ".save")));
        return read.game ? read.game->GetString(StringToGuid<GUID_SCENE>(kRoom), "completed_hiddens") : "no save file";
    }
    size_t CompletionLines() const {
        const std::vector<LogEntry> quests = QuestLog();
        return size_t(std::count(quests.begin(), quests.end(), LogEntry{false, kCompleted}));
    }
    void Quit() {
        CloseWindow();
        EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    }
};

class RecordSceneEnding : public RecordSceneGame, public ::testing::WithParamInterface<EndingRow> {};

}  // namespace

// The finds of this visit are in the save file the next start reads, whether the game ended by
// a stop signal, by the window's close request or by the loss of its window, and the ending
// leaves no X error in the log.
TEST_P(RecordSceneEnding, KeepsTheFindsOfTheVisit) {
    const EndingRow& row = GetParam();
    StageGame(row.kind);
    ASSERT_TRUE(Play());
    EXPECT_TRUE(Logged({false, "shown: w1 w2 w3 w4"}));
    ASSERT_TRUE(FindTheFirst());
    const size_t mark = AppLog().size();
    switch (row.ending) {
    case EEnding::Signal: SignalProgram(row.signal); break;
    case EEnding::CloseRequest: CloseWindow(); break;
    case EEnding::WindowDestroyed: DestroyWindow(); break;
    }
    ASSERT_EQ(WaitForExit(), std::optional<int>(0));
    EXPECT_FALSE(LoggedSince(mark, [](const std::string& text) { return text.rfind("X error", 0) == 0; }));

    ASSERT_TRUE(Play());
    ExpectTheFirstFound();
    Quit();
}

INSTANTIATE_TEST_SUITE_P(Rows, RecordSceneEnding,
                         ::testing::Values(EndingRow{"PairThenSigterm", "pair_ho", EEnding::Signal, SIGTERM},
                                           EndingRow{"SingleWidgetThenSigint", "cardinal_ho", EEnding::Signal, SIGINT},
                                           EndingRow{"PairThenTheWindowsCloseRequest", "pair_ho", EEnding::CloseRequest, 0},
                                           EndingRow{"PairThenTheWindowDestroyedFromOutside", "pair_ho",
                                                     EEnding::WindowDestroyed, 0}),
                         RowName());

// The switch to full screen on a desktop where the game plays in a window: the new instance
// opens the room with the pair found before the switch.
TEST_F(RecordSceneGame, KeepsAPairFoundBeforeTheDisplaySwitch) {
    if (!UseDisplayOfItsOwn(1280, 1024)) return;
    // The new instance becomes this process's child when the old one ends.
    ASSERT_TRUE(AdoptOrphans());
    StageGame("pair_ho");
    ASSERT_TRUE(Play());
    ASSERT_TRUE(FindTheFirst());
    const pid_t old = ProgramPid();
    ASSERT_TRUE(ClickUntilLogged(510, 490, {false, "F10 Toggle Fullscreen"}));
    ASSERT_EQ(WaitForExit(std::chrono::seconds(60)), std::optional<int>(0));

    // The new instance has the user-data folder once the old one has gone.
    pid_t next = 0;
    const std::string lock = home.File("VisualEngine/lnfw3/lnfw3.lock");
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<long> owners = FileLockOwners(lock, false);
        if (owners.size() == 1 && owners.front() != old) next = pid_t(owners.front());
        return next != 0;
    }, kClickTime));
    EXPECT_TRUE(WaitFor([&] { return Logged({false, "shown: w3 w4"}); }, kClickTime));
    if (next) {
        kill(next, SIGTERM);
        EXPECT_TRUE(WaitForAdoptedExit(next, std::chrono::seconds(30)));
    }
}

// A completed pair scene says so once a visit: when its last pair is found (a skip after it adds
// nothing), and once more at each load that finds it complete.
TEST_F(RecordSceneGame, ReportsItsCompletionOnceEachTimeItLoads) {
    StageGame("pair_ho");
    ASSERT_TRUE(Play());
    ASSERT_TRUE(FindTheFirst());
    for (const int n : {3, 4}) ASSERT_TRUE(Find(Square(n).x, Square(n).y));
    EXPECT_TRUE(WaitFor([&] { return CompletionLines() == 1; }, kClickTime));
    EXPECT_TRUE(ClickUntilLogged(910, 720, {false, "skip pressed"}));
    Quit();
    EXPECT_EQ(CompletionLines(), 1u);

    ASSERT_TRUE(Play());
    EXPECT_TRUE(Logged({false, "shown:"}));
    EXPECT_EQ(CompletionLines(), 1u);
    EXPECT_TRUE(ClickUntilLogged(910, 720, {false, "skip pressed"}));
    Quit();
    EXPECT_EQ(CompletionLines(), 1u);
}

// Two players take turns over the loaded room, the player changed by a key of the HUD: each
// finds one pair and sees, plays and keeps only their own finds, then and at the next start.
TEST_F(RecordSceneGame, PlayersChangedOverTheRoomKeepTheirOwnFinds) {
    StageGame("pair_ho");
    ASSERT_TRUE(Play());
    ASSERT_TRUE(FindTheFirst());
    ASSERT_TRUE(ChangePlayerByKey(XK_b, "Bob"));
    EXPECT_EQ(LastShown(), "shown: w1 w2 w3 w4");
    EXPECT_TRUE(WaitUntilShown(Square(1)));
    for (const int n : {3, 4}) ASSERT_TRUE(Find(Square(n).x, Square(n).y));
    ASSERT_TRUE(ChangePlayerByKey(XK_t, "Tester"));
    EXPECT_EQ(LastShown(), "shown: w3 w4");
    EXPECT_TRUE(WaitUntilShown(Square(3)));
    EXPECT_TRUE(WaitUntilShown(Square(1), false));
    Quit();
    EXPECT_EQ(FoundIn("Tester"), Uid(101));
    EXPECT_EQ(FoundIn("Bob"), Uid(102));
    EXPECT_EQ(CompletionLines(), 0u);

    // The next start is the last player's.
    ASSERT_TRUE(Play());
    EXPECT_EQ(LastShown(), "shown: w3 w4");
    ASSERT_TRUE(ChangePlayerByKey(XK_b, "Bob"));
    EXPECT_EQ(LastShown(), "shown: w1 w2");
    EXPECT_TRUE(WaitUntilShown(Square(1)));
    EXPECT_TRUE(WaitUntilShown(Square(3), false));
    Quit();
    EXPECT_EQ(CompletionLines(), 0u);
}
