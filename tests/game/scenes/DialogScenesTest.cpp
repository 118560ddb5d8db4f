// The box scenes: their layouts from the dialog state, their closing (the quest of the box,
// the yes/no answer and handlers, the pictures released), the tutorial box letting its press
// through and completing only its own quest, and boxes whose folders lack widgets.

#include "DialogTestSupport.h"

#include "game/scenes/DialogScenes.h"
#include "scenery/TextWidget.h"
#include "script/ScriptEngine.h"
#include "scenery/WidgetTestSupport.h"

#include <functional>

using namespace VE;
using namespace VE::Test;

namespace {

// The frame: "msg_box" 600 x 400 with the text at (0, textY), "middle" at (50, 100) 500 x 150,
// "bottom" at (50, 0) and "image".
std::string MessageBoxWidgets(float textY) {
    // The middle is written 150 high, a height that neither row of the layout test expects, so a
    // box that skipped its stretching would fail both. The height and place of the other pieces
    // are chosen the same way: they must differ from what the laid-out box should show.
    return WidgetXml(1, "msg_box", 0, 0, 600, 400, "",
                     WidgetXml(2, "text_place", 0, textY, 600, 100, "subclass=\"text\"") +
                         WidgetXml(3, "top", 0, 0, 600, 100, "") + WidgetXml(4, "middle", 50, 100, 500, 150, "") +
                         WidgetXml(5, "bottom", 50, 0, 500, 50, "") + WidgetXml(6, "image", 0, 0, 64, 64, ""));
}

// One text position and the middle height expected from it. The expected places of the image and
// the bottom are computed from middleHeight too, so a new row needs only these two numbers.
struct MiddleRow {
    const char* name;
    float textY;
    float middleHeight;
};

class MessageBoxLayout : public DialogTest, public ::testing::WithParamInterface<MiddleRow> {};

// Without a loaded font the text is 0 high: the middle is the text's y + 30, at least 200.
TEST_P(MessageBoxLayout, StretchesTheMiddleAndHangsThePiecesBelowIt) {
    // The order matters: the folder is written before Start, and ShowMessageBox puts the text and
    // picture into the dialog state before OpenBox loads the scene that lays itself out from them.
    const MiddleRow& row = GetParam();
    WriteBox("ui/msgbox", "msg", MessageBoxWidgets(row.textY));
    Start();
    auto picture = std::make_shared<RecordingSprite>();
    UI::ShowMessageBox("Hello", picture);
    CMessageBoxScene& box = OpenBox<CMessageBoxScene>("ui/msgbox");

    auto* text = dynamic_cast<CTextWidget*>(box.FindWidgetByName("text_place"));
    EXPECT_EQ(text->GetText(), "Hello");
    EXPECT_EQ(text->GetTextAlign(), EAlignType::CENTER);
    EXPECT_FLOAT_EQ(Widget(box, "middle").GetHeight(), row.middleHeight);
    // The image and the bottom follow the stretched middle, which starts at y 100. For a height of
    // 200 they stand at y 270 and 300, for 270 at y 340 and 370.
    EXPECT_EQ(Widget(box, "image").GetPosition(), irr::core::vector2df(300, 100 + row.middleHeight - 30));
    EXPECT_EQ(Widget(box, "bottom").GetPosition(), irr::core::vector2df(50, 100 + row.middleHeight));
    // The frame is centred across the 1024 wide screen, (1024 - 600) / 2 = 212, but stands 50
    // above the vertical centre, (768 - 400) / 2 - 50 = 134. The stretched middle does not move
    // it.
    EXPECT_EQ(Widget(box, "msg_box").GetPosition(), irr::core::vector2df(212, 134));
    EXPECT_EQ(Widget(box, "image").GetSprite(), picture.get());

    // The cursor name is read only after a Render.
    box.Render();
    EXPECT_EQ(app.cursorName, "arrow");
}

// A text at 40 gives 40 + 30 = 70, which is raised to the minimum of 200; a text at 240 gives 240
// + 30 = 270, which is taken as it is.
INSTANTIATE_TEST_SUITE_P(Rows, MessageBoxLayout,
                         ::testing::Values(MiddleRow{"ShortTextKeepsTheMinimum", 40, 200},
                                           MiddleRow{"LowTextStretches", 240, 270}),
                         RowName());

TEST_F(DialogTest, MessageBoxClosingCompletesItsQuestAndReleasesThePicture) {
    WriteBox("ui/msgbox", "msg", MessageBoxWidgets(40));
    Start();
    AddActiveQuest(kBoxQuest);
    auto picture = std::make_shared<RecordingSprite>();
    // The quest is named before the box is asked for, because it belongs to the next box shown.
    UI::SetDialogQuest(kBoxQuest);
    UI::ShowMessageBox("Hello", picture);
    CMessageBoxScene& box = OpenBox<CMessageBoxScene>("ui/msgbox");
    CloseBox(box);
    EXPECT_TRUE(Completed(kBoxQuest));
    // The results are read from the dialog state, not from the box, whose layer slot CloseBox has
    // cleared. The quest must be null so that a later box does not inherit it.
    EXPECT_TRUE(UI::DialogState().current.quest.IsNull());
    // Only the state's own reference is checked here; the test still holds the sprite through its
    // local pointer.
    EXPECT_FALSE(UI::DialogState().current.messagePicture);
    EXPECT_FALSE(UI::DialogState().popupOpen);
}

// Both image widgets are 10 x 10 at the origin, so any other place or size seen in a test comes
// from the arguments of ShowItemMessageBox.
std::string ItemBoxWidgets() {
    return WidgetXml(1, "main", 0, 0, 400, 300, "",
                     WidgetXml(2, "text_place", 0, 0, 400, 40, "subclass=\"text\"") +
                         WidgetXml(3, "text_place2", 0, 50, 400, 40, "subclass=\"text\"") +
                         WidgetXml(4, "image", 0, 0, 10, 10, "") + WidgetXml(5, "image_shadow", 0, 0, 10, 10, ""));
}

TEST_F(DialogTest, ItemBoxWithAShadowSplitsItsTextAndPlacesBothPictures) {
    WriteBox("ui/item_msg_box", "itemmsg", ItemBoxWidgets());
    Start();
    auto picture = std::make_shared<RecordingSprite>(), shadow = std::make_shared<RecordingSprite>();
    // The eight numbers are x, y, width and height of the picture, then the same four for the
    // shadow. They all differ, so a swapped pair would show.
    UI::ShowItemMessageBox("Key: a brass key", picture, shadow, 10, 20, 30, 40, 50, 60, 70, 80);
    CItemMessageBoxScene& box = OpenBox<CItemMessageBoxScene>("ui/item_msg_box");
    // With a shadow the text is cut at the colon and upper-cased. The space after the colon is
    // kept, hence the leading blank of the second part.
    EXPECT_EQ(box.FindWidgetByName("text_place")->GetText(), "KEY");
    EXPECT_EQ(box.FindWidgetByName("text_place2")->GetText(), " A BRASS KEY");
    CWidget& image = Widget(box, "image");
    CWidget& imageShadow = Widget(box, "image_shadow");
    EXPECT_EQ(image.GetSprite(), picture.get());
    EXPECT_EQ(image.GetPosition(), irr::core::vector2df(10, 20));
    EXPECT_EQ(irr::core::vector2df(image.GetWidth(), image.GetHeight()), irr::core::vector2df(30, 40));
    EXPECT_EQ(imageShadow.GetSprite(), shadow.get());
    EXPECT_EQ(imageShadow.GetPosition(), irr::core::vector2df(50, 60));
    EXPECT_EQ(irr::core::vector2df(imageShadow.GetWidth(), imageShadow.GetHeight()), irr::core::vector2df(70, 80));
    EXPECT_EQ(Widget(box, "main").GetPosition(), irr::core::vector2df(0, 0));  // not centred in this layout

    CloseBox(box);
    EXPECT_FALSE(UI::DialogState().current.itemPicture);
    EXPECT_FALSE(UI::DialogState().current.itemShadowPicture);
    EXPECT_EQ(UI::DialogState().current.shadowSize, irr::core::vector2df(70, 80));  // the vectors stay
}

// Without a shadow the box takes its other layout: the text stays whole and in its own case in
// "text_place", and the main widget is centred.
TEST_F(DialogTest, ItemBoxWithOnePictureCentresItsMain) {
    WriteBox("ui/item_msg_box", "itemmsg", ItemBoxWidgets());
    Start();
    auto picture = std::make_shared<RecordingSprite>();
    UI::ShowItemMessageBox("Key: a brass key", picture, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
    CItemMessageBoxScene& box = OpenBox<CItemMessageBoxScene>("ui/item_msg_box");
    EXPECT_EQ(box.FindWidgetByName("text_place")->GetText(), "Key: a brass key");
    EXPECT_EQ(Widget(box, "image").GetSprite(), picture.get());
    // Centred on the 1024 x 768 screen: (1024 - 400) / 2 = 312 and (768 - 300) / 2 = 234.
    EXPECT_EQ(Widget(box, "main").GetPosition(), irr::core::vector2df(312, 234));
}

struct SplitRow {
    const char* name;
    const char* text;
    const char* first;
    const char* second;
};

// The split is a free function of the text alone, so this suite needs neither a scene nor the
// dialog fixture.
class ItemBoxText : public ::testing::TestWithParam<SplitRow> {};

TEST_P(ItemBoxText, SplitsAtTheColonsAndUpperCases) {
    const SplitRow& row = GetParam();
    EXPECT_EQ(SplitItemBoxText(row.text), std::make_pair(std::string(row.first), std::string(row.second)));
}

// Rules held by these rows: adjacent colons part the text once, anything after a second separator
// is lost, a leading colon leaves the first part empty, and a text without a colon goes wholly
// into the first part.
INSTANTIATE_TEST_SUITE_P(Rows, ItemBoxText,
                         ::testing::Values(SplitRow{"WordAndPhrase", "Key: a brass key", "KEY", " A BRASS KEY"},
                                           SplitRow{"ARunOfColonsIsOne", "a::b", "A", "B"},
                                           SplitRow{"ThirdPartDropped", "a:b:c", "A", "B"},
                                           SplitRow{"LeadingColon", ":b", "", "B"},
                                           SplitRow{"NoColonWholeInTheFirst", "Found it", "FOUND IT", ""}),
                         RowName());

// One way of answering the box and its outcome. A null result leaves "dialog_result" unwritten,
// and calls is the Python list of handler calls as str() prints it, so it shows both which handler
// ran and how often.
struct AnswerRow {
    const char* name;
    const char* result;  // what the box's script writes; none: nothing
    bool handlers;
    bool completed;
    const char* calls;
};

class YesNoAnswer : public DialogTest, public ::testing::WithParamInterface<AnswerRow> {};

// The comparison is exact and case-sensitive. Whatever is not "yes", a missing answer included,
// counts as no: the quest stays open and the no handler runs.
TEST_P(YesNoAnswer, CompletesTheQuestOnlyOnExactlyYes) {
    const AnswerRow& row = GetParam();
    WriteBox("ui/yes_no_box", "yesno", WidgetXml(1, "text_place", 0, 0, 300, 100, "subclass=\"text\""));
    // Both handlers append to one list in the module, which the test reads back through the same
    // module object after the box has closed.
    WriteModule("answers", "calls = []\ndef yes(): calls.append('yes')\ndef no(): calls.append('no')\n");
    Start();
    AddActiveQuest(kBoxQuest);
    UI::SetDialogQuest(kBoxQuest);
    UI::ShowYesNoBox("Open the chest?");
    boost::python::object answers = CScriptEngine::ImportModule("answers");
    // The handlers are set after the box is asked for and before it loads. Without them the answer
    // alone still decides the quest, as the last row checks.
    if (row.handlers) UI::SetYesNoHandlers(answers.attr("yes"), answers.attr("no"));
    CYesNoBoxScene& box = OpenBox<CYesNoBoxScene>("ui/yes_no_box");
    auto& text = dynamic_cast<CTextWidget&>(Widget(box, "text_place"));
    EXPECT_EQ(text.GetText(), "Open the chest?");
    // The text widget is centred by its own size, so the expectation is computed from the width
    // and height it reports.
    EXPECT_EQ(text.GetPosition(), irr::core::vector2df((1024 - text.GetWidth()) / 2, (768 - text.GetHeight()) / 2));
    // Stands in for the box's script. It must come after OpenBox, since loading the box drops any
    // earlier answer.
    if (row.result) box.SetString("dialog_result", row.result);
    CloseBox(box);
    EXPECT_EQ(Completed(kBoxQuest), row.completed);
    EXPECT_EQ(boost::python::extract<std::string>(boost::python::str(answers.attr("calls")))(), row.calls);
    EXPECT_TRUE(UI::DialogState().current.quest.IsNull());
}

INSTANTIATE_TEST_SUITE_P(Rows, YesNoAnswer,
                         ::testing::Values(AnswerRow{"Yes", "yes", true, true, "['yes']"},
                                           AnswerRow{"CapitalYesIsNotYes", "Yes", true, false, "['no']"},
                                           AnswerRow{"NoAnswer", nullptr, true, false, "['no']"},
                                           AnswerRow{"YesWithoutHandlers", "yes", false, true, "[]"}),
                         RowName());

// A "yes" left from an earlier box no longer answers the next one.
TEST_F(DialogTest, YesNoBoxForgetsAnEarlierAnswerWhenItLoads) {
    // WriteBox ends the scene uid with 10 plus the length of the type; "yesno" has 5 letters, so
    // the uid ends in 15.
    const std::string boxUid = "0d000000-0000-0000-0000-000000000015";
    WriteBox("ui/yes_no_box", "yesno", WidgetXml(1, "text_place", 0, 0, 300, 100, "subclass=\"text\""));
    Start();
    AddActiveQuest(kBoxQuest);
    // The old answer is planted directly in the saved game under the box's uid, before the box is
    // opened.
    saved.SetString(StringToGuid<GUID_SCENE>(boxUid), "dialog_result", "yes");
    UI::SetDialogQuest(kBoxQuest);
    UI::ShowYesNoBox("Again?");
    CYesNoBoxScene& box = OpenBox<CYesNoBoxScene>("ui/yes_no_box");
    // Guards the planted answer: if WriteBox built another uid, the "yes" would lie under a
    // foreign key and the test would pass without checking anything.
    ASSERT_EQ(GuidToString(box.uid), boxUid);
    CloseBox(box);
    EXPECT_FALSE(Completed(kBoxQuest));
}

TEST_F(DialogTest, TutorialBoxClosesOnAPressAndLetsItThrough) {
    WriteBox("ui/tutorial_msg_box", "tutorial", WidgetXml(1, "panel", 0, 0, 1024, 768));
    Start();
    auto& box = OpenBox<CTutorialMessageBoxScene>("ui/tutorial_msg_box", int32_t(EApplicationSceneLayer::TUTORIAL));
    // The panel covers the whole screen, so the press does land on the box; false means the box
    // did not consume it and the layers below may still get it.
    EXPECT_FALSE(Press(box, 100, 100));
    // The box only asks for the destruction of its layer. The application, or CloseBox in the
    // tests, carries it out.
    EXPECT_EQ(app.destroyRequests, std::vector<int32_t>{int32_t(EApplicationSceneLayer::TUTORIAL)});
}

// The tutorial box completes the quest named for the next box when it was asked for, and
// never that of a popup box: neither of one asked for after it nor of one open under it.
TEST_F(DialogTest, TutorialBoxCompletesOnlyTheQuestNamedForIt) {
    constexpr int32_t kTutorialLayer = int32_t(EApplicationSceneLayer::TUTORIAL);
    WriteBox("ui/tutorial_msg_box", "tutorial", WidgetXml(1, "panel", 0, 0, 1024, 768));
    WriteBox("ui/yes_no_box", "yesno", WidgetXml(1, "text_place", 0, 0, 300, 100, "subclass=\"text\""));
    Start();
    AddText(kOwner, "TUTORIAL", "a hint");
    AddActiveQuest(kBoxQuest);
    AddActiveQuest(kOtherQuest);
    // The script names no quest of its own, so each use shows a hint with whatever quest was named
    // just before it, or with none.
    const std::string showHint = std::string("ve.ShowTutMsgByGuid('") + kOwner + "')";

    // The quest is named and the hint asked for in one script, which binds kOtherQuest to the hint
    // that is still waiting to open.
    Run("ve.SetMessageBoxQuestGuid('" + GuidToString(kOtherQuest) + "')\n" + showHint);
    UI::ShowYesNoBox("Asked for after the hint?");
    CYesNoBoxScene& after = OpenBox<CYesNoBoxScene>("ui/yes_no_box");
    // Answering "yes" makes this the strict case: had the popup picked up the hint's quest,
    // closing it now would complete kOtherQuest.
    after.SetString("dialog_result", "yes");
    CloseBox(after);
    EXPECT_FALSE(Completed(kOtherQuest));
    CloseBox(OpenBox<CTutorialMessageBoxScene>("ui/tutorial_msg_box", kTutorialLayer));
    EXPECT_TRUE(Completed(kOtherQuest));

    // The reverse case: the popup owns kBoxQuest and stays open while a hint without a quest opens
    // and closes on the layer above it.
    UI::SetDialogQuest(kBoxQuest);
    UI::ShowYesNoBox("Open under the hint?");
    CYesNoBoxScene& under = OpenBox<CYesNoBoxScene>("ui/yes_no_box");
    Run(showHint);
    CloseBox(OpenBox<CTutorialMessageBoxScene>("ui/tutorial_msg_box", kTutorialLayer));
    EXPECT_FALSE(Completed(kBoxQuest));
    // Closing without an answer counts as no, so kBoxQuest remains open even when its own box
    // goes.
    CloseBox(under);  // no answer
    EXPECT_FALSE(Completed(kBoxQuest));
}

// A hint asked for while another is open (the press that closes the first asks for it, say):
// the first goes before the second loads, and each completes the quest named for it.
TEST_F(DialogTest, TutorialBoxReplacedByTheNextCompletesItsOwnQuest) {
    constexpr int32_t kTutorialLayer = int32_t(EApplicationSceneLayer::TUTORIAL);
    WriteBox("ui/tutorial_msg_box", "tutorial", WidgetXml(1, "panel", 0, 0, 1024, 768));
    Start();
    AddText(kOwner, "TUTORIAL", "a hint");
    AddActiveQuest(kBoxQuest);
    AddActiveQuest(kOtherQuest);
    // Names the quest and asks for the hint in one run, so every hint in this test has its own
    // quest.
    const auto showHint = [&](const GuidT<GUID_QUEST>& quest) {
        Run("ve.SetMessageBoxQuestGuid('" + GuidToString(quest) + "')\nve.ShowTutMsgByGuid('" + kOwner + "')");
    };

    showHint(kBoxQuest);
    auto& first = OpenBox<CTutorialMessageBoxScene>("ui/tutorial_msg_box", kTutorialLayer);
    // The second request arrives while the first box is open and must not overwrite its quest.
    // Both quests are then held, one by the open box and one by the waiting request.
    showHint(kOtherQuest);
    EXPECT_TRUE(UI::HoldsBoxOf(kBoxQuest));
    EXPECT_TRUE(UI::HoldsBoxOf(kOtherQuest));
    CloseBox(first);
    EXPECT_TRUE(Completed(kBoxQuest));
    EXPECT_FALSE(Completed(kOtherQuest));
    auto& second = OpenBox<CTutorialMessageBoxScene>("ui/tutorial_msg_box", kTutorialLayer);
    // Loading the second box completes nothing; only its closing does.
    EXPECT_FALSE(Completed(kOtherQuest));
    CloseBox(second);
    EXPECT_TRUE(Completed(kOtherQuest));
    // Once its box has closed, the quest is no longer reported as held.
    EXPECT_FALSE(UI::HoldsBoxOf(kOtherQuest));
}

// A folder without the box's widgets logs each missing name; the box still closes and
// completes its quest.
TEST_F(DialogTest, BoxesWithoutTheirWidgetsLogThemAndStillClose) {
    // OpenBox is a template on the scene class, so each row wraps its own call in a function that
    // returns the common base.
    struct Row {
        const char* scene;
        const char* type;
        std::function<CBaseScene&()> open;
        const char* missing;
    };
    const Row rows[] = {
        {"ui/msgbox", "msg", [&]() -> CBaseScene& { return OpenBox<CMessageBoxScene>("ui/msgbox"); }, "middle"},
        {"ui/item_msg_box", "itemmsg", [&]() -> CBaseScene& { return OpenBox<CItemMessageBoxScene>("ui/item_msg_box"); },
         "image_shadow"},
        {"ui/yes_no_box", "yesno", [&]() -> CBaseScene& { return OpenBox<CYesNoBoxScene>("ui/yes_no_box"); },
         "text_place"}};
    // Each folder holds a single unrelated widget. The three types differ in length, which gives
    // the boxes distinct uids: endings 13, 17 and 15.
    for (const Row& row : rows) WriteBox(row.scene, row.type, WidgetXml(1, "something", 0, 0, 10, 10));
    Start();
    uint32_t n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        // A fresh quest for each row, so that one completed by an earlier box cannot satisfy the
        // check of a later one.
        const GuidT<GUID_QUEST> quest(0x0e000000, 0, 0, ++n);
        AddActiveQuest(quest);
        UI::SetDialogQuest(quest);
        // One request serves all three boxes. The shadow is given so that the item box takes the
        // layout that looks for "image_shadow"; the picture is null and the text has no colon to
        // split at.
        UI::ShowItemMessageBox("no colon", nullptr, std::make_shared<RecordingSprite>(), 0, 0, 0, 0, 0, 0, 0, 0);
        CBaseScene& box = row.open();
        EXPECT_TRUE(log.Contains(std::string(row.scene) + ": box widget \"" + row.missing + "\" not found"));
        // Only the yes/no box needs this answer to complete its quest; the message box completes
        // its quest on closing without one.
        box.SetString("dialog_result", "yes");
        CloseBox(box);
        EXPECT_TRUE(Completed(quest));
    }
}

}  // namespace
