// Quest definitions: the quest files of a location, the texts and the queries over them.

#include "QuestTestSupport.h"

#include <algorithm>

namespace VE::Test {
namespace FileCases {

// Builds quest files as text in the fixture's pack, loads a location with LoadLocationQuests, and
// checks what reaches the database and the log. Further tests fill the database or a single quest
// by hand to check scene order, titles, short guid texts and timer lengths. Texts have to be added
// before the load, because a quest picks up its texts while it is loaded.
const char* const kLocation = "data/locations/MILL";

// Pastes the attributes and children in as they are, without escaping, so callers supply the
// quotes and can write malformed content on purpose.
std::string QuestFile(const std::string& uid, const std::string& attributes, const std::string& children = "") {
    return "<Quest uid=\"" + uid + "\" " + attributes + ">" + children + "</Quest>";
}

class QuestFileTest : public QuestTest {
protected:
    void AddFile(const std::string& name, const std::string& bytes) {
        pack.Add(std::string(kLocation) + "/quests/" + name, bytes);
    }
    // Gives null when no quest of that guid was stored, which the tests use to tell skipped files.
    Quest::CQuest* Find(const std::string& uid) {
        return Quest::FindQuestDefinition(StringToGuid<GUID_QUEST>(uid));
    }
};

constexpr const char* kHallText = "11110000-0000-0000-0000-000000000001";

// Five files cover a full quest, an unknown objective, a missing scene, a wrong root element and
// an empty file. Two quests are stored, and a bad file doesn't stop those beside it.
TEST_F(QuestFileTest, LoadsEachFileWithItsListsTextsAndLocation) {
    AddText(StringToGuid<GUID_QUEST>("0ee20000-0000-0000-0000-000000000001"), "TASK", "Find the key");
    AddFile("a.xml", QuestFile("0ee20000-0000-0000-0000-000000000001",
                               std::string("id=\"key\" vis=\"true\" obj=\"finditem\" scene=\"") + kHallText + "\"",
                               "<StartAfter><Data>0ee20000-0000-0000-0000-000000000002</Data>"
                               "<Data>0ee20000-0000-0000-0000-000000000002</Data><Data>nonsense</Data></StartAfter>"
                               "<FinishAfter/><Other/>"));
    AddFile("b.xml", QuestFile("0ee20000-0000-0000-0000-000000000002",
                               std::string("id=\"door\" obj=\"no such kind\" scene=\"") + kHallText + "\""));
    AddFile("c.xml", QuestFile("0ee20000-0000-0000-0000-000000000003", "id=\"sceneless\""));
    AddFile("d.xml", "<Other/>");
    AddFile("e.xml", "");

    Quest::LoadLocationQuests(TPathTemplate(kLocation));

    const Quest::CQuest* key = Find("0ee20000-0000-0000-0000-000000000001");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->obj, Objective::FindItem);
    // Three entries become two: the repeated guid collapses in the set, and "nonsense" is kept as
    // the null guid instead of being left out.
    EXPECT_EQ(key->startAfter, (std::set<Quest::TQuestGuid>{{}, {0x0ee20000, 0, 0, 2}}));
    EXPECT_TRUE(key->finishAfter.empty());
    ASSERT_NE(key->task, nullptr);
    EXPECT_EQ(key->task->text, "Find the key");
    EXPECT_EQ(key->onStart, nullptr);
    EXPECT_EQ(key->locationName, "MILL");
    ASSERT_NE(Find("0ee20000-0000-0000-0000-000000000002"), nullptr);
    // An unknown kind falls back to None and the quest is still stored.
    EXPECT_EQ(Find("0ee20000-0000-0000-0000-000000000002")->obj, Objective::None);
    EXPECT_EQ(Find("0ee20000-0000-0000-0000-000000000003"), nullptr);  // no scene: not stored
    // Counts stored quests, a.xml and b.xml, not the files that were read.
    EXPECT_TRUE(QuestLog().find("Loaded quests for data/locations/MILL: 2") != std::string::npos);
    const std::vector<LogEntry> entries = log.Entries();
    for (const char* bad : {"Bad quest file d.xml", "Bad quest file e.xml"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), LogEntry{true, bad}), entries.end()) << bad;
}

TEST_F(QuestFileTest, MissingFolderReportsNone) {
    Quest::LoadLocationQuests(TPathTemplate("data/locations/KX"));
    EXPECT_TRUE(QuestLog().find("Loaded quests for data/locations/KX: 0") != std::string::npos);
    EXPECT_EQ(database.quests.GetIndex().Count(), 0);
}

TEST_F(QuestFileTest, BrokenXmlIsSkippedWithItsLine) {
    // The text ends inside an attribute value. Nothing is stored, and the summary line with its
    // count of 0 is still written.
    AddFile("a.xml", "<Quest uid=\"0ee20000-0000-0000-0000-000000000001\" scene=\"");
    Quest::LoadLocationQuests(TPathTemplate(kLocation));
    EXPECT_EQ(database.quests.GetIndex().Count(), 0);
    EXPECT_TRUE(QuestLog().find("Loaded quests for data/locations/MILL: 0") != std::string::npos);
}

TEST_F(QuestFileTest, SceneQuestsComeByDeporderThenGuid) {
    AddQuest({3, 0, 0, 0}, Objective::None).deporder = 5;
    AddQuest({2, 0, 0, 0}, Objective::None).deporder = 2;
    AddQuest({1, 0, 0, 0}, Objective::None).deporder = 5;
    // Belongs to the garden but ends in the hall, so it is listed for both scenes.
    AddQuest({4, 0, 0, 0}, Objective::None, "", kGarden).endsceneuid = kHall;
    Quest::CQuest& elsewhere = AddQuest({5, 0, 0, 0}, Objective::None, "", kGarden);
    // Would come first if the hall's list took it in by mistake.
    elsewhere.deporder = -1;
    std::vector<Quest::CQuest*> list;
    Quest::GetSceneQuests(kHall, list);
    std::vector<uint32_t> order;
    for (const Quest::CQuest* quest : list) order.push_back(quest->uid.w0);
    // 4 leads with its default deporder, then 2 with deporder 2. Quests 1 and 3 share deporder 5,
    // so the lower guid goes first although it was added last.
    EXPECT_EQ(order, (std::vector<uint32_t>{4, 2, 1, 3}));
    list.clear();
    Quest::GetSceneQuests(kGarden, list);
    EXPECT_EQ(list.size(), 2u);
}

// The title is the task text, or the id when there is no task, with "[invis] " in front when vis
// is off. A quest with vis and no task still counts as shown; one whose task text and id are both
// empty does not.
TEST_F(QuestFileTest, TaskListShowingAndTitles) {
    struct Case {
        bool vis;
        const char* task;  // none when null
        const char* id;
        bool shown;
        const char* title;
    };
    const Case cases[] = {
        {true, nullptr, "key", true, "key"},      {true, "", "", false, ""},
        {true, "Find it", "", true, "Find it"},   {false, "Find it", "key", false, "[invis] Find it"},
        {false, nullptr, "key", false, "[invis] key"},
    };
    for (const Case& c : cases) {
        Quest::CQuest quest;
        quest.vis = c.vis;
        quest.id = c.id;
        // quest.task points at this entry, so both live in the same turn of the loop.
        CIntlString::TEntry entry{c.task ? c.task : "", Generated::EMessageType(1)};
        quest.task = c.task ? &entry : nullptr;
        EXPECT_EQ(quest.IsShownInTaskList(), c.shown) << c.id << "/" << (c.task ? c.task : "-");
        EXPECT_EQ(quest.GetDebugTitle(), c.title);
    }
}

// The word comes from the guid's type and the digits from the upper half of its first word, in
// lower case and padded with zeros: 0x000a0000 gives 000a. A null guid gives 0000.
TEST(QuestShortText, KindWordAndFourDigits) {
    EXPECT_EQ(Quest::GuidToShortText(StringToGuid<GUID_QUEST>("0ee20a75-5245-4191-a457-5906c673dc32")), "Quest=0ee2");
    EXPECT_EQ(Quest::GuidToShortText(GuidT<GUID_SCENE>(0x000a0000, 0, 0, 0)), "Scene=000a");
    EXPECT_EQ(Quest::GuidToShortText(GuidT<GUID_INVENTORY_ITEM>()), "Item=0000");
    EXPECT_EQ(Quest::GuidToShortText(GuidT<GUID_WIDGET>(0xABCDEF01, 0, 0, 0)), "Widget=abcd");
}

// Leading spaces and a sign are accepted and reading stops at the first character that is no
// digit, so "  -250ms" gives -250. Text without a number gives 0.
TEST(QuestTimer, LengthReadAsASignedNumber) {
    const std::pair<const char*, int64_t> cases[] = {{"3000", 3000}, {"  -250ms", -250}, {"+7", 7}, {"soon", 0}, {"", 0}};
    for (const auto& [text, length] : cases) {
        Quest::CQuest quest;
        quest.objparam = text;
        EXPECT_EQ(quest.GetTimerLength(), length) << text;
    }
}

}  // namespace FileCases
}  // namespace VE::Test
