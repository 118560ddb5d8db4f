// A quest's box put off at a change of player can always be answered, with real X input: a
// box that a quest's start script opened for its quest (a message, a tutorial box, a yes/no box
// with an answer's handler) comes back, when the player comes back to the quest's room, by its
// start running again, with what its answer does, both in the same run and after a new start.
// A quest's start script cannot replace the game: the call is refused and the start's box is
// answered in its own game. A box asked just before a change ends with the old visit; a box
// open at the game's end goes with it as its close would. A box's quest completed by its answer
// cannot replace the game while the box still acts after it (a yes handler, its unload).

#include "SmallGameSupport.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <string>

using namespace VE;
using namespace VE::Test;

namespace {

// The room is a plain scene, which stays at a change of player. Its quests: "lit_lamp", a
// script quest completed by the objective "lit" (the HUD's key L), and the quest under test,
// which starts after it; so only the player who pressed L has it started, the other waits.
class QuestBoxGame : public RoomsGameTest {
protected:
    void SetUp() override {
        RoomsGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const std::string room = "data/locations/misc/2logo/";
        Stage(room + "scene.xml", "<Scene uid=\"" + kRoom + "\" scenetype=\"none\"/>");
        Stage(room + "widgets.xml", "<Scene/>");
        WriteScript("MISC_2LOGO", Module("MISC_2LOGO", kSaysWhenItTakesInput +
                                                           "    def Agreed(self):\n"
                                                           "        player = ve.GetConfigPlayer()\n"
                                                           "        ve.GetScene(self.layer).SetString('agreed', player)\n"
                                                           "        print('agreed for ' + player)\n"));
        Stage("data/locations/mill/quests/lit_lamp.xml",
              "<Quest uid=\"" + kLitLamp + "\" id=\"lit_lamp\" scene=\"" + kRoom +
                  "\" obj=\"script\" objparam=\"lit\"><StartAfter/><FinishAfter/></Quest>");
        Stage("data/locations/mill/strings/strings.xml",
              "<Strings><String uid=\"" + kRing + "\" type=\"ONSTART\" en=\"Ring the bell?\" uitype=\"yesno\"/>" +
                  "<String uid=\"" + kNote + "\" type=\"NOTE\" en=\"A note for you\" uitype=\"ok\"/>" +
                  "<String uid=\"" + kNote + "\" type=\"DIALOG\" en=\"Take the note?\" uitype=\"yesno\"/>" +
                  "<String uid=\"" + kNote + "\" type=\"TUTORIAL\" en=\"Notes tell\" uitype=\"none\"/></Strings>");
        StageBox(2, "msgbox", "msg", "Message box",
                 Widget(91, "msg_box", 312, 224, 400, 300) + Widget(92, "middle", 312, 224, 400, 200, kBluePanel) +
                     Widget(93, "bottom", 312, 424, 400, 80) + Widget(94, "image", 312, 224, 0, 0) +
                     Widget(95, "text_place", 312, 264, 400, 100, "subclass=\"text\"") +
                     Widget(96, "ok", 462, 434, 100, 40, OpaqueClickable("Close")));
        StageBox(3, "tutorial_msg_box", "tutorial", "Tutorial box", Widget(91, "panel", 312, 284, 400, 200, kBluePanel));
    }
    // The game started (again), until its room takes input.
    ::testing::AssertionResult StartGame() {
        Start();
        if (!FindWindow()) return ::testing::AssertionFailure() << "no window";
        if (!WaitFor([&] { return Lines("takes input") > 0 && WindowActive(); }, kClickTime))
            return ::testing::AssertionFailure() << "the room never took input";
        return ::testing::AssertionSuccess();
    }
    // Started as Tester's, whose key L completes "lit_lamp" (so the quest after it starts).
    ::testing::AssertionResult StartAndLightTheLamp() {
        if (const ::testing::AssertionResult started = StartGame(); !started) return started;
        if (!WaitFor([&] { return QuestLogged("Quest start: lit_lamp"); }, kClickTime))
            return ::testing::AssertionFailure() << "lit_lamp never started";
        return PressKeyUntilLogged(XK_l, {false, "lit"});
    }
    // The box's quest ends with the game: the player's file keeps it.
    void ExpectCompletedForTesterOnly(const std::string& quest, const std::string& id) {
        EXPECT_TRUE(WaitFor([&] { return QuestLogged("Quest completed: " + id); }, kClickTime));
        EXPECT_TRUE(WaitUntilShown(kPanel, false));
        QuitGame();
        EXPECT_EQ(QuestIn("Tester", quest), "completed");
        EXPECT_THAT(QuestIn("Bob", quest), ::testing::AnyOf("pending", "none", "no save file"));
    }

    inline static const std::string kLitLamp = "0e000000-0000-0000-0000-0000000000b2";
    inline static const std::string kNote = "0e000000-0000-0000-0000-0000000000b3";
};

// The quest "note", a script quest that nothing but its box completes; its start script names it
// for the box it opens. The box is open for Tester when the key B makes Bob the player: it
// goes unanswered, the quest put off. Tester is made the player again, in the same run or
// after a new start (in Bob's game, the last player's); in the room the quest's start runs
// again and opens the box again, with its handler, and its answer completes the quest in
// Tester's file, with what the handler did.
struct ScriptBoxRow {
    const char* name;
    std::string box;  // the start script's call that opens the box
    int answerX, answerY;
    const char* answer;  // the widget answered, "<box title>.<id>"; none: a press anywhere
    bool handler;  // the answer's handler stores who agreed
    bool newStart;
};

class ScriptBoxPutOff : public QuestBoxGame, public ::testing::WithParamInterface<ScriptBoxRow> {};

TEST_P(ScriptBoxPutOff, ComesBackByItsStartWithWhatItsAnswerDoes) {
    const ScriptBoxRow& row = GetParam();
    Stage("data/locations/mill/quests/note.xml",
          "<Quest uid=\"" + kNote + "\" id=\"note\" scene=\"" + kRoom +
              "\" obj=\"script\" objparam=\"never\" s_start=\"print('note started'); SetMessageBoxQuestGuid('" + kNote +
              "'); " + row.box + "\"><StartAfter><Data>" + kLitLamp + "</Data></StartAfter><FinishAfter/></Quest>");
    WritePack();
    ASSERT_TRUE(StartAndLightTheLamp());
    ASSERT_TRUE(LoggedSoon("box takes input for Tester"));
    ASSERT_TRUE(WaitUntilShown(kPanel));
    ASSERT_TRUE(PressKeyUntilLogged(XK_b, {false, "player Bob"}));
    EXPECT_TRUE(WaitUntilShown(kPanel, false)) << "the box stayed over Bob's room";
    EXPECT_TRUE(WaitFor([&] { return QuestLogged("Quest box put off: note"); }, kClickTime));

    size_t mark = AppLog().size(), earlierStarts = Lines("note started");
    if (row.newStart) {
        QuitGame();
        ASSERT_TRUE(StartGame());
        mark = 0;
        earlierStarts = 0;
    }
    ASSERT_TRUE(PressKeyUntilLogged(XK_t, {false, "player Tester"}));
    ASSERT_TRUE(LoggedSinceSoon(mark, "box takes input for Tester")) << "the box never came again in the room";
    ASSERT_TRUE(WaitUntilShown(kPanel));
    EXPECT_EQ(Lines("note started"), earlierStarts + 1) << "the start ran again";
    EXPECT_TRUE(QuestLogged("Quest box asked again: note"));
    EXPECT_EQ(Lines("box takes input for Bob"), 0u);
    if (row.answer) ASSERT_TRUE(Hover(row.answerX, row.answerY, row.answer));
    ASSERT_TRUE(ClickUntil(row.answerX, row.answerY, [&] { return QuestLogged("Quest completed: note"); },
                           "the answer never completed the quest"));
    ExpectCompletedForTesterOnly(kNote, "note");
    if (row.handler) {
        EXPECT_EQ(ValueIn("Tester", "agreed"), "Tester");
        EXPECT_THAT(ValueIn("Bob", "agreed"), ::testing::AnyOf("", "no save file"));
    }
}

const std::string kYesNoBoxWithHandler =
    "YesNoBoxByGuidEx('0e000000-0000-0000-0000-0000000000b3', GetScene(SCENELAYER.SCENE).GetScriptObject().Agreed, None)";

INSTANTIATE_TEST_SUITE_P(
    Boxes, ScriptBoxPutOff,
    ::testing::Values(
        ScriptBoxRow{"MessageInTheSameRun", "MessageByUid('', '0e000000-0000-0000-0000-0000000000b3', 'NOTE')", 512,
                     454, "Message box.ok", false, false},
        ScriptBoxRow{"MessageAfterANewStart", "MessageByUid('', '0e000000-0000-0000-0000-0000000000b3', 'NOTE')", 512,
                     454, "Message box.ok", false, true},
        ScriptBoxRow{"TutorialBoxInTheSameRun", "ShowTutMsgByGuid('0e000000-0000-0000-0000-0000000000b3')", 512, 700,
                     nullptr, false, false},
        ScriptBoxRow{"TutorialBoxAfterANewStart", "ShowTutMsgByGuid('0e000000-0000-0000-0000-0000000000b3')", 512, 700,
                     nullptr, false, true},
        ScriptBoxRow{"YesNoWithAHandlerInTheSameRun", kYesNoBoxWithHandler, 412, 444, "Yes/no box.yes", true,
                     false},
        ScriptBoxRow{"YesNoWithAHandlerAfterANewStart", kYesNoBoxWithHandler, 412, 444, "Yes/no box.yes", true,
                     true}),
    RowName());

// The script quest "note" is named for the box its start opens, and its end script makes Bob
// the player. The box's answer completes the quest, and then the box still acts for Tester's
// visit: a yes/no box calls its yes handler, the tutorial box unloads. So the change is refused
// with an error entry that says so, the handler or the unload runs in Tester's game, and
// Tester's file holds the quest completed and what the handler did; the configuration names
// Tester and Bob has no file.
struct BoxCloseRow {
    const char* name;
    std::string box;  // the start script's call that opens the box
    int answerX, answerY;
    const char* answer;  // the widget answered, "<box title>.<id>"; none: a press anywhere
    const char* refused;  // the error entry's reason
    const char* after;  // what the box does after the quest, in Tester's game
};

class EndScriptOfABoxsQuest : public QuestBoxGame, public ::testing::WithParamInterface<BoxCloseRow> {};

TEST_P(EndScriptOfABoxsQuest, ChangesNoPlayerWhileTheBoxStillActsForTheVisit) {
    const BoxCloseRow& row = GetParam();
    Stage("data/locations/mill/quests/note.xml",
          "<Quest uid=\"" + kNote + "\" id=\"note\" scene=\"" + kRoom +
              "\" obj=\"script\" objparam=\"never\" s_start=\"SetMessageBoxQuestGuid('" + kNote + "'); " + row.box +
              "\" s_end=\"ChangePlayer('Bob', DIFFICULTY.NORMAL)\"><StartAfter><Data>" + kLitLamp +
              "</Data></StartAfter><FinishAfter/></Quest>");
    WriteScript("UI_TUTORIAL_MSG_BOX",
                Module("UI_TUTORIAL_MSG_BOX", SaysWhenItTakesInput("'box takes input for ' + ve.GetConfigPlayer()") +
                                                  "    def SCENE_UNLOAD(self):\n"
                                                  "        print('tutorial box unloads in the game of ' + "
                                                  "ve.GetConfigPlayer())\n"));
    WritePack();
    ASSERT_TRUE(StartAndLightTheLamp());
    ASSERT_TRUE(LoggedSoon("box takes input for Tester"));
    ASSERT_TRUE(WaitUntilShown(kPanel));
    if (row.answer) ASSERT_TRUE(Hover(row.answerX, row.answerY, row.answer));
    ASSERT_TRUE(ClickUntil(row.answerX, row.answerY, [&] { return QuestLogged("Quest completed: note"); },
                           "the answer never completed the quest"));
    EXPECT_TRUE(LoggedErrorSoon(std::string("ChangePlayer(\"Bob\") refused: called while ") + row.refused));
    EXPECT_TRUE(LoggedSoon(row.after));
    QuitGame();
    EXPECT_EQ(Lines("CHANGE_PLAYER for Bob"), 0u);
    EXPECT_EQ(ConfigPlayer(), "Tester");
    EXPECT_FALSE(HasSaveFile("Bob"));
    EXPECT_EQ(QuestIn("Tester", kNote), "completed");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EndScriptOfABoxsQuest,
    ::testing::Values(BoxCloseRow{"YesNoWithAHandler", kYesNoBoxWithHandler, 412, 444, "Yes/no box.yes",
                                  "the yes/no box ui/yes_no_box closes: its yes handler belongs to the current game",
                                  "agreed for Tester"},
                      BoxCloseRow{"TutorialBox", "ShowTutMsgByGuid('0e000000-0000-0000-0000-0000000000b3')", 512, 700,
                                  nullptr, "the tutorial box ui/tutorial_msg_box closes: its unload belongs to the current game",
                                  "tutorial box unloads in the game of Tester"}),
    RowName());

// The quest "note"'s box is open, unanswered, when the window closes: the game's end takes it
// along as its close would, a message or tutorial box completing the quest it holds and a
// yes/no box, without its "yes", nothing; the last save keeps what it did.
struct BoxAtTheEndRow {
    const char* name;
    std::string box;  // the start script's call that opens the box
    const char* quest;  // the quest in Tester's file afterwards
};

class BoxOpenAtTheEnd : public QuestBoxGame, public ::testing::WithParamInterface<BoxAtTheEndRow> {};

TEST_P(BoxOpenAtTheEnd, GoesWithTheGameAsItsCloseWould) {
    const BoxAtTheEndRow& row = GetParam();
    Stage("data/locations/mill/quests/note.xml",
          "<Quest uid=\"" + kNote + "\" id=\"note\" scene=\"" + kRoom +
              "\" obj=\"script\" objparam=\"never\" s_start=\"SetMessageBoxQuestGuid('" + kNote + "'); " + row.box +
              "\"><StartAfter><Data>" + kLitLamp + "</Data></StartAfter><FinishAfter/></Quest>");
    WritePack();
    ASSERT_TRUE(StartAndLightTheLamp());
    ASSERT_TRUE(LoggedSoon("box takes input for Tester"));
    ASSERT_TRUE(WaitUntilShown(kPanel));
    QuitGame();
    EXPECT_EQ(QuestIn("Tester", kNote), row.quest);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxOpenAtTheEnd,
    ::testing::Values(
        BoxAtTheEndRow{"Message", "MessageByUid('', '0e000000-0000-0000-0000-0000000000b3', 'NOTE')", "completed"},
        BoxAtTheEndRow{"TutorialBox", "ShowTutMsgByGuid('0e000000-0000-0000-0000-0000000000b3')", "completed"},
        BoxAtTheEndRow{"YesNo", kYesNoBoxWithHandler, "active"}),
    RowName());

// The quest under test starts once L is pressed, and its start script asks to replace the game:
// a yes/no quest "ring" asks for Bob's game, Tester's own again or Tester's last save; the
// script quest "note", named for its message box, asks for Bob's game after it opens the box or
// before. The replacement is refused with an error entry naming the quest, the start goes on
// in Tester's game, where its box shows, and the box's answer completes the quest in Tester's
// file; the configuration still names Tester, and Bob has no file.
struct RefusedStartRow {
    const char* name;
    bool yesNo;           // "ring", else "note"
    const char* calls;    // the start script's calls after it says so
    const char* refused;  // the error entry's beginning, up to the quest's name
};

class StartThatAsksToReplaceTheGame : public QuestBoxGame, public ::testing::WithParamInterface<RefusedStartRow> {};

TEST_P(StartThatAsksToReplaceTheGame, IsRefusedAndItsBoxIsAnsweredInItsOwnGame) {
    const RefusedStartRow& row = GetParam();
    const std::string start = std::string("s_start=\"print('started'); ") + row.calls + "\"";
    if (row.yesNo)
        StageRing(start, "<Data>" + kLitLamp + "</Data>");
    else
        Stage("data/locations/mill/quests/note.xml",
              "<Quest uid=\"" + kNote + "\" id=\"note\" scene=\"" + kRoom + "\" obj=\"script\" objparam=\"never\" " +
                  start + "><StartAfter><Data>" + kLitLamp + "</Data></StartAfter><FinishAfter/></Quest>");
    WritePack();
    ASSERT_TRUE(StartAndLightTheLamp());
    EXPECT_TRUE(LoggedErrorSoon(row.refused));
    ASSERT_TRUE(LoggedSoon("box takes input for Tester")) << "the box never came";
    ASSERT_TRUE(WaitUntilShown(kPanel));
    ASSERT_TRUE(row.yesNo ? Answer(kYesX, "Yes/no box.yes") : Answer(512, "Message box.ok"));
    ExpectCompletedForTesterOnly(row.yesNo ? kRing : kNote, row.yesNo ? "ring" : "note");
    EXPECT_EQ(Lines("started"), 1u);
    EXPECT_EQ(Lines("box takes input for Bob"), 0u);
    EXPECT_FALSE(QuestLogged("Quest box put off"));
    EXPECT_EQ(ConfigPlayer(), "Tester");
    EXPECT_FALSE(HasSaveFile("Bob"));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartThatAsksToReplaceTheGame,
    ::testing::Values(
        RefusedStartRow{"YesNoQuestToAnotherPlayer", true, "ChangePlayer('Bob', DIFFICULTY.NORMAL)",
                        "ChangePlayer(\"Bob\") refused: called from the start of the quest ring"},
        RefusedStartRow{"YesNoQuestToTheSamePlayer", true, "ChangePlayer('Tester', DIFFICULTY.NORMAL)",
                        "ChangePlayer(\"Tester\") refused: called from the start of the quest ring"},
        RefusedStartRow{"YesNoQuestToThePlayersLastSave", true, "LoadCheckpoint(GetConfigPlayer() + '.save')",
                        "LoadCheckpoint(\"Tester.save\") refused: called from the start of the quest ring"},
        RefusedStartRow{"ScriptQuestToAnotherPlayerAfterItsBox", false,
                        "SetMessageBoxQuestGuid('0e000000-0000-0000-0000-0000000000b3'); "
                        "MessageByUid('', '0e000000-0000-0000-0000-0000000000b3', 'NOTE'); "
                        "ChangePlayer('Bob', DIFFICULTY.NORMAL)",
                        "ChangePlayer(\"Bob\") refused: called from the start of the quest note"},
        RefusedStartRow{"ScriptQuestToAnotherPlayerBeforeItsBox", false,
                        "ChangePlayer('Bob', DIFFICULTY.NORMAL); "
                        "SetMessageBoxQuestGuid('0e000000-0000-0000-0000-0000000000b3'); "
                        "MessageByUid('', '0e000000-0000-0000-0000-0000000000b3', 'NOTE')",
                        "ChangePlayer(\"Bob\") refused: called from the start of the quest note"}),
    RowName());

// The script quest "note", which nothing but a box completes, starts for Tester in the room.
// The HUD's key K asks for a box and makes Bob the player in the same script, the box before
// the change: one that holds the quest (a message, the tutorial box) or an answer's handler (a
// yes/no box) has not come yet and ends with Tester's visit, its quest put off as an open
// box's is; it never shows over Bob's game, its handler never runs, and Bob's "note" stays
// active. A box asked after the change in the same script comes, for Bob.
struct BoxAskedAtAChangeRow {
    const char* name;
    std::string box;    // the HUD's statement that asks for it
    const char* scene;  // the box's scene, as the request names it
    bool holdsQuest;
    bool afterChange;
};

class BoxAskedJustBeforeAChange : public QuestBoxGame, public ::testing::WithParamInterface<BoxAskedAtAChangeRow> {};

TEST_P(BoxAskedJustBeforeAChange, EndsWithTheOldVisitUnlessAskedAfterIt) {
    const BoxAskedAtAChangeRow& row = GetParam();
    Stage("data/locations/mill/quests/note.xml", "<Quest uid=\"" + kNote + "\" id=\"note\" scene=\"" + kRoom +
                                                     "\" obj=\"script\" objparam=\"never\"><StartAfter/><FinishAfter/></Quest>");
    WritePack();
    const std::string ask = "            " + row.box + "\n";
    WriteHud("        if key == 75:\n" + std::string(row.afterChange ? "" : ask) +
                 "            ve.ChangePlayer('Bob', ve.DIFFICULTY.NORMAL)\n"
                 "            print('player Bob')\n" +
                 (row.afterChange ? ask : ""),
             "    def Answered(self):\n"
             "        print('handler ran')\n");
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: note"); }, kClickTime));
    ASSERT_TRUE(PressKeyUntilLogged(XK_k, {false, "player Bob"}));
    if (row.afterChange) {
        EXPECT_TRUE(LoggedSoon("box takes input for Bob"));
        EXPECT_TRUE(WaitUntilShown(kPanel));
        QuitGame();
        return;
    }
    if (row.holdsQuest) EXPECT_TRUE(WaitFor([&] { return QuestLogged("Quest box put off: note"); }, kClickTime));
    // Dropped with the change; a box made anyway would show at the next frame.
    EXPECT_TRUE(LoggedSoon("Change scene " + std::string(row.scene) + " dropped"));
    EXPECT_FALSE(WaitFor([&] { return Lines("box takes input for Bob") > 0 || Shows(kPanel); }, std::chrono::seconds(2)))
        << "the box came over Bob's game";
    QuitGame();
    EXPECT_EQ(Lines("handler ran"), 0u);
    EXPECT_EQ(QuestIn("Tester", kNote), row.holdsQuest ? "box put off" : "active");
    EXPECT_EQ(QuestIn("Bob", kNote), "active");
}

const std::string kNamedForTheNextBox = "ve.SetMessageBoxQuestGuid('0e000000-0000-0000-0000-0000000000b3'); ";

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxAskedJustBeforeAChange,
    ::testing::Values(
        BoxAskedAtAChangeRow{"Message",
                             kNamedForTheNextBox + "ve.MessageByUid('', '0e000000-0000-0000-0000-0000000000b3', 'NOTE')",
                             "ui/msgbox", true, false},
        BoxAskedAtAChangeRow{"TutorialBox", kNamedForTheNextBox + "ve.ShowTutMsgByGuid('0e000000-0000-0000-0000-0000000000b3')",
                             "ui/tutorial_msg_box", true, false},
        BoxAskedAtAChangeRow{"YesNoWithHandlers",
                             "ve.YesNoBoxByGuidEx('0e000000-0000-0000-0000-0000000000b3', self.Answered, self.Answered)",
                             "ui/yes_no_box", false, false},
        BoxAskedAtAChangeRow{"MessageAskedAfterTheChange",
                             "ve.MessageByUid('', '0e000000-0000-0000-0000-0000000000b3', 'NOTE')", "ui/msgbox", false,
                             true}),
    RowName());

}  // namespace
