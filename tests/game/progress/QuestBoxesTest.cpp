// The boxes a quest opens: the question of a yes/no quest, the item-found box of a
// message-box quest (its texts, with or without its award item) and the start and finish
// texts of message type ok; the quests the boxes give back when a visit ends.

#include "QuestTestSupport.h"

#include "game/progress/Dialogs.h"
#include "game/progress/SaveFormat.h"
#include "support/LayerNumbers.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

#include <functional>

namespace VE::Test {
namespace BoxCases {

using ::testing::ElementsAre;
using ::testing::Pair;

const GuidT<GUID_QUEST> kQuest(0x0ee20000, 0, 0, 1);
const GuidT<GUID_INVENTORY_ITEM> kKey(0x44440000, 0, 0, 4);
const TGuidWords kQuestGroup = StringToGuid<GUID_QUEST>("0ee20a75-5245-4191-a457-5906c673dc32");

class QuestBoxes : public QuestTest {
protected:
    QuestBoxes() { UI::ResetDialogState(); }
    ~QuestBoxes() override { UI::ResetDialogState(); }
    void SetText(const TGuidWords& owner, const std::string& key, const std::string& text, Generated::EMessageType type) {
        database.strings.SetString(owner, key, {text, type});
    }
    const UI::TDialogContent& Box() { return UI::DialogState().current; }
    // A yes/no quest asking its start text of that message type, started.
    void StartYesNoQuest(Generated::EMessageType type) {
        Quest::CQuest& quest = AddQuest(kQuest, Objective::YesNo);
        SetText(kQuest, "ONSTART", "Open the chest?", type);
        quest.onStart = Quest::FindText(kQuest, "ONSTART");
        quests().StartQuest(kQuest);
    }
};

TEST_F(QuestBoxes, AYesNoQuestAsksItsStartTextAndHoldsTheBoxesQuest) {
    StartYesNoQuest(Generated::EMessageType::YesNo);
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/YES_NO_BOX")));
    EXPECT_EQ(Box().text, "Open the chest?");
    EXPECT_EQ(Box().quest, kQuest);
}

// A start text of type ok shows first; the question waits for that box with its quest.
TEST_F(QuestBoxes, AnOkStartTextOfAYesNoQuestShowsBeforeTheQuestion) {
    StartYesNoQuest(Generated::EMessageType::Ok);
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/MSGBOX")));
    EXPECT_TRUE(Box().quest.IsNull());
    UI::OnPopupClosed();
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/MSGBOX"), Pair(kPopups, "UI/YES_NO_BOX")));
    EXPECT_EQ(Box().quest, kQuest);
}

struct ItemBoxRow {
    const char* name;
    bool item;
    bool plural;
    bool title;
    bool message;
    const char* text;  // none: no box
};

class ItemFoundBox : public QuestBoxes, public ::testing::WithParamInterface<ItemBoxRow> {};

TEST_P(ItemFoundBox, ShowsTheFoundTextOrTheQuestsMessage) {
    const ItemBoxRow& row = GetParam();
    Quest::CQuest& quest = AddQuest(kQuest, Objective::MsgBox);
    quest.award = kKey;
    if (row.item) AddItem(kKey, database.items.GetRoot()).plural = row.plural;
    if (row.title) SetText(kKey, "TITLE", "brass key", Generated::EMessageType::None);
    SetText(kQuestGroup, "ITEM_FOUND", "You found the {ITM}", Generated::EMessageType::None);
    SetText(kQuestGroup, "ITEM_FOUND_PLURAL", "You found {ITM} and {ITM}", Generated::EMessageType::None);
    if (row.message) SetText(kQuest, "MESSAGE", "A note", Generated::EMessageType::None);
    quests().StartQuest(kQuest);
    if (!row.text) {
        EXPECT_TRUE(app.changeRequests.empty());
        EXPECT_TRUE(Box().quest.IsNull());
        return;
    }
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/ITEM_MSG_BOX")));
    EXPECT_EQ(app.destroyRequests, std::vector<int32_t>{kDialog});
    EXPECT_EQ(Box().text, row.text);
    EXPECT_EQ(Box().quest, kQuest);
    EXPECT_FALSE(Box().itemShadowPicture);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ItemFoundBox,
    ::testing::Values(ItemBoxRow{"Singular", true, false, true, false, "You found the brass key!"},
                      ItemBoxRow{"PluralEveryNameReplaced", true, true, true, false, "You found brass key and brass key!"},
                      ItemBoxRow{"NoTitle", true, false, false, false, "You found the Invalid item name!"},
                      ItemBoxRow{"NoItemTheMessage", false, false, false, true, "A note"},
                      ItemBoxRow{"NoItemNoMessageNoBox", false, false, false, false, nullptr}),
    RowName());

TEST_F(QuestBoxes, TheFinishTextOfTypeOkShowsWhenTheQuestCompletes) {
    Quest::CQuest& quest = AddQuest(kQuest, Objective::Script, "done");
    SetText(kQuest, "ONFINISH", "Well done", Generated::EMessageType::Ok);
    quest.onFinish = Quest::FindText(kQuest, "ONFINISH");
    quests().StartQuest(kQuest);
    EXPECT_TRUE(app.changeRequests.empty());
    quests().EventScriptObjectiveReached("done");
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/MSGBOX")));
    EXPECT_EQ(Box().text, "Well done");
}

// A change of player ends the boxes of the old visit: the quests of the question open, of a
// box waiting, of the next box and of the tutorial box stay active and owe their box, each with
// its line in the quest log (one already completed stays so, and says nothing). The open box
// closes at the next draw and the waiting one is dropped; a box holding nothing of the visit
// goes on. Once the player's scene is current again, the question comes again alone, with its
// quest, and nothing else of its start runs; the other quests, whose boxes are no start box of
// their own, start again as a restart starts them (their starts here open no box, so nothing
// is said to be asked again for them).
TEST_F(QuestBoxes, TheBoxesOfAnEndedVisitComeAgainWithTheirScene) {
    const GuidT<GUID_QUEST> waiting(0x1a000000, 0, 0, 1), next(0x2b000000, 0, 0, 2), tutorial(0x3c000000, 0, 0, 3);
    for (const GuidT<GUID_QUEST>& quest : {waiting, next, tutorial}) AddQuest(quest, Objective::Script, "never");
    quests().activeQuests.insert({waiting, next});
    quests().completedQuests.insert(tutorial);
    SetText(kHall, "TUTORIAL", "a hint", Generated::EMessageType::None);
    StartYesNoQuest(Generated::EMessageType::YesNo);
    const std::shared_ptr<CBaseGameScene> question = MakeScene(kGarden, Generated::SceneType::YesNo);
    Put(EApplicationSceneLayer::POPUPS, question.get());
    UI::SetDialogQuest(waiting);
    UI::ShowMessageBox("waiting", nullptr);
    UI::ShowMessageBox("plain", nullptr);
    UI::SetDialogQuest(tutorial);
    UI::ShowTutMsgByGuid(GuidToString(kHall));
    UI::SetDialogQuest(next);

    UI::EndVisitBoxes([&](const GuidT<GUID_QUEST>& quest) { quests().PutOffBox(quest); });
    for (const GuidT<GUID_QUEST>& quest : {kQuest, waiting, next}) {
        EXPECT_TRUE(quests().IsQuestInProgress(quest)) << GuidToString(quest);
        EXPECT_TRUE(quests().IsBoxPutOff(quest)) << GuidToString(quest);
    }
    EXPECT_TRUE(quests().IsQuestCompleted(tutorial));
    EXPECT_FALSE(quests().IsBoxPutOff(tutorial));
    const std::string questLog = QuestLog();
    for (const char* line : {"Quest box put off: q0ee2 -- Quest=0ee2", "Quest box put off: q1a00 -- Quest=1a00",
                             "Quest box put off: q2b00 -- Quest=2b00"})
        EXPECT_NE(questLog.find(line), std::string::npos) << line << " in\n" << questLog;
    EXPECT_EQ(questLog.find("put off: q3c00"), std::string::npos);
    EXPECT_EQ(app.destroyRequests, std::vector<int32_t>{kPopups});
    EXPECT_TRUE(Box().quest.IsNull());
    EXPECT_TRUE(UI::DialogState().nextQuest.IsNull());
    EXPECT_TRUE(UI::DialogState().tutorialQuest.IsNull());

    // The question closes; the plain box comes, then nothing more.
    Put(EApplicationSceneLayer::POPUPS, nullptr);
    UI::OnPopupClosed();
    EXPECT_EQ(Box().text, "plain");
    UI::OnPopupClosed();
    EXPECT_FALSE(UI::DialogState().popupOpen);

    // Another scene current: the boxes wait.
    app.changeRequests.clear();
    const std::shared_ptr<CBaseGameScene> garden = MakeScene(kGarden, Generated::SceneType::None);
    Put(EApplicationSceneLayer::SCENE, garden.get());
    quests().CheckQuests();
    EXPECT_TRUE(app.changeRequests.empty());

    // The hall again.
    Put(EApplicationSceneLayer::SCENE, scene.get());
    quests().CheckQuests();
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/YES_NO_BOX")));
    EXPECT_EQ(Box().text, "Open the chest?");
    EXPECT_EQ(Box().quest, kQuest);
    EXPECT_TRUE(UI::DialogState().queue.empty());
    for (const GuidT<GUID_QUEST>& quest : {kQuest, waiting, next}) {
        EXPECT_FALSE(quests().IsBoxPutOff(quest)) << GuidToString(quest);
        EXPECT_TRUE(quests().IsQuestInProgress(quest)) << GuidToString(quest);
    }
    quests().CheckQuests();
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/YES_NO_BOX")));
    EXPECT_EQ(QuestLogCount("Quest start: q0ee2"), 1u);
    EXPECT_EQ(QuestLogCount("Quest box asked again: q0ee2"), 1u);
    for (const char* quest : {"q1a00", "q2b00"}) {
        EXPECT_EQ(QuestLogCount(std::string("Quest start: ") + quest), 1u) << quest;
        EXPECT_EQ(QuestLogCount(std::string("asked again: ") + quest), 0u) << quest;
    }
}

// A box asked for at the end of a visit that has not come yet: one holding a quest never comes
// in the new game (its request is dropped, its quest put off as an open box's is); a plain one
// still comes.
struct AskedBoxRow {
    const char* name;
    std::function<void()> ask;
    int32_t layer;
    bool holdsTheQuest;
};

class BoxAskedAtTheEnd : public QuestBoxes, public ::testing::WithParamInterface<AskedBoxRow> {};

TEST_P(BoxAskedAtTheEnd, GoesWithTheVisitWhenItHoldsAQuest) {
    const AskedBoxRow& row = GetParam();
    AddQuest(kQuest, Objective::Script, "never");
    quests().activeQuests.insert(kQuest);
    SetText(kHall, "TUTORIAL", "a hint", Generated::EMessageType::None);
    row.ask();
    ASSERT_EQ(app.changeRequests.size(), 1u);
    ASSERT_EQ(app.changeRequests.front().first, row.layer);

    UI::EndVisitBoxes([&](const GuidT<GUID_QUEST>& quest) { quests().PutOffBox(quest); });
    EXPECT_EQ(app.changeRequests.empty(), row.holdsTheQuest);
    EXPECT_EQ(quests().IsBoxPutOff(kQuest), row.holdsTheQuest);
    EXPECT_TRUE(app.destroyRequests.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BoxAskedAtTheEnd,
    ::testing::Values(AskedBoxRow{"AMessageBoxWithItsQuest",
                                  [] {
                                      UI::SetDialogQuest(kQuest);
                                      UI::ShowMessageBox("asked", nullptr);
                                  },
                                  kPopups, true},
                      AskedBoxRow{"ATutorialBoxWithItsQuest",
                                  [] {
                                      UI::SetDialogQuest(kQuest);
                                      UI::ShowTutMsgByGuid(GuidToString(kHall));
                                  },
                                  kTutorial, true},
                      AskedBoxRow{"APlainMessageBox", [] { UI::ShowMessageBox("plain", nullptr); }, kPopups, false}),
    RowName());

// A restartable quest whose start-after quest, of another storyline, was cleared with its
// storyline: its restart at its scene's load waits for that quest again, active and pending at
// once. That is no box put off: no pass asks anything for it, before and after a save, until
// the quest it waits for is completed again.
TEST_F(QuestBoxes, ARestartWaitingForAClearedQuestIsNoBoxPutOff) {
    const GuidT<GUID_QUEST> before(0x0b000000, 0, 0, 1);
    AddQuest(before, Objective::Script, "bell", kGarden).locationName = "ASTRAL";
    quests().completedQuests.insert(before);
    StartYesNoQuest(Generated::EMessageType::YesNo);
    Quest::CQuest& restarting = *Quest::CQuestEngine::FindQuest(kQuest);
    restarting.restart = true;
    restarting.startAfter.insert(before);
    UI::ResetDialogState();
    app.changeRequests.clear();

    quests().ClearStoryline("astral");
    quests().RestartSceneQuests(kHall);
    ASSERT_TRUE(quests().IsQuestInProgress(kQuest));
    ASSERT_TRUE(quests().pendingQuests.count(kQuest));
    EXPECT_FALSE(quests().IsBoxPutOff(kQuest));
    quests().CheckQuests();
    const Internal::TSaveFileRead read = Internal::DecodeSaveFile(Internal::EncodeSaveFile(game));
    ASSERT_TRUE(read.game);
    read.game->questState.OnLoaded();
    EXPECT_FALSE(read.game->questState.IsBoxPutOff(kQuest));
    read.game->questState.CheckQuests();
    EXPECT_TRUE(app.changeRequests.empty());
    EXPECT_EQ(QuestLogCount("asked again"), 0u);
    EXPECT_EQ(QuestLogCount("Quest start: q0ee2"), 1u);
}

// A yes/no quest that started from the pending list while another scene was current: its box
// put off, it is still active (never lost between the sets), and its question comes again,
// from the quest's own text, with its scene, also after the game was saved and read again.
TEST_F(QuestBoxes, AQuestStartedFromThePendingListKeepsItsPlaceAndItsBox) {
    const GuidT<GUID_QUEST> before(0x0b000000, 0, 0, 1);
    AddQuest(before, Objective::Script, "bell");
    quests().activeQuests.insert(before);
    Quest::CQuest& quest = AddQuest(kQuest, Objective::YesNo);
    quest.startAfter.insert(before);
    SetText(kQuest, "ONSTART", "Open the chest?", Generated::EMessageType::YesNo);
    quest.onStart = Quest::FindText(kQuest, "ONSTART");
    quests().StartQuest(kQuest);
    ASSERT_TRUE(quests().pendingQuests.count(kQuest));
    const std::shared_ptr<CBaseGameScene> garden = MakeScene(kGarden, Generated::SceneType::None);
    Put(EApplicationSceneLayer::SCENE, garden.get());
    quests().EventScriptObjectiveReached("bell");
    ASSERT_TRUE(quests().IsQuestInProgress(kQuest));
    ASSERT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/YES_NO_BOX")));

    UI::EndVisitBoxes([&](const GuidT<GUID_QUEST>& put) { quests().PutOffBox(put); });
    Put(EApplicationSceneLayer::POPUPS, nullptr);
    UI::OnPopupClosed();
    UI::ResetDialogState();
    const std::string bytes = Internal::EncodeSaveFile(game);
    Internal::TSaveFileRead read = Internal::DecodeSaveFile(bytes);
    ASSERT_TRUE(read.game);
    read.game->questState.OnLoaded();
    app.savedGame = read.game.get();
    Quest::CQuestEngine& loaded = read.game->questState;
    EXPECT_TRUE(loaded.IsQuestInProgress(kQuest));
    EXPECT_TRUE(loaded.IsBoxPutOff(kQuest));

    app.changeRequests.clear();
    loaded.CheckQuests();
    EXPECT_TRUE(app.changeRequests.empty()) << "asked in another scene";
    Put(EApplicationSceneLayer::SCENE, scene.get());
    loaded.CheckQuests();
    EXPECT_THAT(app.changeRequests, ElementsAre(Pair(kPopups, "UI/YES_NO_BOX")));
    EXPECT_EQ(Box().text, "Open the chest?");
    EXPECT_EQ(Box().quest, kQuest);
    EXPECT_EQ(QuestLogCount("Quest start: q0ee2"), 1u);
    app.savedGame = &game;
}

}  // namespace BoxCases
}  // namespace VE::Test
