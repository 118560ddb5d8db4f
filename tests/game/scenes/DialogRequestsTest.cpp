// The dialog requests and the dialog functions of module ve: what each request writes into
// the dialog state and which box it asks for, the handlers and defaults, and a request made
// while a box is open waiting for it with its own quest.

#include "DialogTestSupport.h"

#include "game/scenes/DialogScenes.h"
#include "support/RowName.h"

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

struct RequestRow {
    const char* name;
    std::string script;
    int32_t layer;
    const char* scene;
    std::string text;
};

class DialogRequests : public DialogTest, public ::testing::WithParamInterface<RequestRow> {};

TEST_P(DialogRequests, FillTheStateAndAskForTheirBox) {
    const RequestRow& row = GetParam();
    Start();
    for (const char* key : {"DIALOG", "TUTORIAL", "HELLO"}) AddText(kOwner, key, std::string(key) + " text");
    Run(row.script);
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(row.layer, row.scene)));
    EXPECT_EQ(UI::DialogState().current.text, row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DialogRequests,
    ::testing::Values(
        RequestRow{"MessageByUid", std::string("ve.MessageByUid('', '") + kOwner + "', 'HELLO')", kPopups, "UI/MSGBOX",
                   "HELLO text"},
        RequestRow{"YesNoBoxByGuid", std::string("ve.YesNoBoxByGuid('") + kOwner + "')", kPopups, "UI/YES_NO_BOX",
                   "DIALOG text"},
        RequestRow{"YesNoBoxWithoutTextIsEmpty", "ve.YesNoBoxByGuid('not a guid')", kPopups, "UI/YES_NO_BOX", ""},
        RequestRow{"ShowTutMsgByGuid", std::string("ve.ShowTutMsgByGuid('") + kOwner + "')", kTutorial,
                   "UI/TUTORIAL_MSG_BOX", ""}),
    RowName());

// The tutorial box's script shows its text: the message box asked for just before it shows its
// own when it loads.
TEST_F(DialogTest, ATutorialBoxLeavesTheTextOfTheBoxAskedForBefore) {
    Start();
    AddText(kOwner, "HELLO", "hello");
    AddText(kOwner, "TUTORIAL", "a hint");
    Run(std::string("ve.MessageByUid('', '") + kOwner + "', 'HELLO')\nve.ShowTutMsgByGuid('" + kOwner + "')");
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/MSGBOX"), Pair(kTutorial, "UI/TUTORIAL_MSG_BOX")));
    EXPECT_EQ(UI::DialogState().current.text, "hello");
}

TEST_F(DialogTest, MissingTextsShowNothingAndLeaveTheQuestSlot) {
    Start();
    UI::SetDialogQuest(kOtherQuest);
    Run(std::string("ve.MessageByUid('") + GuidToString(kBoxQuest) + "', '" + kOwner + "', 'NOPE')\n" +
        "ve.ShowTutMsgByGuid('" + kOwner + "')");
    EXPECT_TRUE(app.changeRequests.empty());
    EXPECT_EQ(UI::DialogState().current.quest, kOtherQuest);

    AddText(kOwner, "HELLO", "hello");
    Run(std::string("ve.MessageByUid('") + GuidToString(kBoxQuest) + "', '" + kOwner + "', 'HELLO')");
    EXPECT_EQ(UI::DialogState().current.quest, kBoxQuest);
}

TEST_F(DialogTest, FunctionsKeepTheirDefaultsAndResetTheHandlers) {
    Start();
    EXPECT_EQ(Run("result = (ve.UI_GetDialogResult() == ve.DIALOGRESULT.NO_RESULT, ve.UI_GetTutorialParams())"),
              "(True, {})");
    EXPECT_EQ(Run("ve.UI_SetDialogResult(ve.DIALOGRESULT.NO)\nve.UI_SetTutorialParams({'step': 2})\n"
                  "result = (int(ve.UI_GetDialogResult()), ve.UI_GetTutorialParams())"),
              "(2, {'step': 2})");
    // Handlers installed also for an owner without "DIALOG" text, dropped by the next box.
    Run("def yes(): pass\ndef no(): pass\nve.YesNoBoxByGuidEx('" + std::string(kOwner) + "', yes, no)");
    EXPECT_TRUE(UI::DialogState().current.yesHandler);
    EXPECT_TRUE(UI::DialogState().current.noHandler);
    EXPECT_EQ(UI::DialogState().current.text, "");
    UI::OnPopupClosed();  // the handlers stay installed after the box
    EXPECT_TRUE(UI::DialogState().current.yesHandler);
    Run("ve.YesNoBoxByGuid('')");
    EXPECT_TRUE(UI::DialogState().current.yesHandler.is_none());
    EXPECT_TRUE(UI::DialogState().current.noHandler.is_none());

    Run("ve.SetYesNoBoxFontName('morris_36')");
    EXPECT_EQ(UI::DialogState().yesNoFont, "morris_36");
    UI::OnPopupClosed();
    Run("ve.SetMessageBoxQuestGuid('" + GuidToString(kBoxQuest) + "')");
    EXPECT_EQ(UI::DialogState().current.quest, kBoxQuest);
    Run("ve.SetMessageBoxQuestGuid('')");
    EXPECT_TRUE(UI::DialogState().current.quest.IsNull());
}

// A second request no longer takes over the open box's quest: it waits and opens with its
// own quest when the open box closes.
TEST_F(DialogTest, ASecondRequestWaitsForTheOpenBoxWithItsOwnQuest) {
    UI::SetDialogQuest(kBoxQuest);
    UI::ShowYesNoBox("first");
    UI::SetDialogQuest(kOtherQuest);
    UI::ShowMessageBox("second", nullptr);
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/YES_NO_BOX")));
    EXPECT_EQ(UI::DialogState().current.text, "first");
    EXPECT_EQ(UI::DialogState().current.quest, kBoxQuest);
    EXPECT_TRUE(log.Contains("Dialog box queued until the open one closes: UI/MSGBOX"));

    UI::DialogState().current.quest = {};  // what the closing yes/no box leaves
    UI::OnPopupClosed();
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/YES_NO_BOX"), Pair(kPopups, "UI/MSGBOX")));
    EXPECT_EQ(UI::DialogState().current.text, "second");
    EXPECT_EQ(UI::DialogState().current.quest, kOtherQuest);
    EXPECT_TRUE(log.Contains("Opening the queued dialog box UI/MSGBOX"));

    UI::OnPopupClosed();
    UI::ShowMessageBox("third", nullptr);
    EXPECT_EQ(app.changeRequests.size(), 3u);  // nothing open any more: at once
}

enum class Draw { NotYet, WithoutABox, WithTheBox };

struct UnmadeRow {
    const char* name;
    Draw draw;
    bool secondOpens;
};

class UnmadeBox : public DialogTest, public ::testing::WithParamInterface<UnmadeRow> {};

// The application carries out the POPUPS change at its next draw; only a request it drops
// (another change replaced it) lets the waiting box go on at the next update. A box that was
// made holds the queue until it closes.
TEST_P(UnmadeBox, AWaitingBoxGoesOnOnlyWhenTheOpenOneWasNeverMade) {
    const UnmadeRow& row = GetParam();
    UI::ShowMessageBox("first", nullptr);
    UI::ShowYesNoBox("second");
    CMessageBoxScene box("ui/msgbox", kPopups);
    if (row.draw != Draw::NotYet) app.changeRequests.clear();
    if (row.draw == Draw::WithTheBox) app.scenes[size_t(kPopups)] = &box;
    app.scheduler.Advance(1);
    app.scheduler.Advance(1);
    EXPECT_EQ(UI::DialogState().current.text, row.secondOpens ? "second" : "first");
    EXPECT_EQ(app.IsChangePending(kPopups), row.draw == Draw::NotYet || row.secondOpens);
    EXPECT_EQ(log.Contains("Dialog box UI/MSGBOX was never made: the boxes waiting for it go on"), row.secondOpens);
    app.scenes[size_t(kPopups)] = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Rows, UnmadeBox,
                         ::testing::Values(UnmadeRow{"ChangeNotCarriedOutYet", Draw::NotYet, false},
                                           UnmadeRow{"ChangeCarriedOutWithoutTheBox", Draw::WithoutABox, true},
                                           UnmadeRow{"TheBoxWasMade", Draw::WithTheBox, false}),
                         RowName());

// While the game ends the application takes no request: the box is not open, and the next
// request is not held behind it.
TEST_F(DialogTest, ARequestTheEndingGameRefusesHoldsNoBoxBehindIt) {
    app.quitFlag = true;
    UI::ShowMessageBox("first", nullptr);
    EXPECT_TRUE(app.changeRequests.empty());
    EXPECT_FALSE(UI::DialogState().popupOpen);
    app.quitFlag = false;
    UI::ShowMessageBox("second", nullptr);
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/MSGBOX")));
    EXPECT_EQ(UI::DialogState().current.text, "second");
}

TEST_F(DialogTest, SkipChargingNeedsTheHud) {
    Start();
    Run("ve.UI_StartSkipCharging()");
    EXPECT_TRUE(log.Contains("UI_StartSkipCharging: no HUD scene on the UI layer"));
    FakeHud hud;
    app.scenes[size_t(kUi)] = &hud;
    Run("ve.UI_StartSkipCharging()");
    EXPECT_EQ(hud.charges, 1);
}

}  // namespace
