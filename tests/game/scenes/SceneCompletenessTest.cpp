// Whether a scene is fully completed: its own quests, then the child scenes its location's
// links lead into, each unless the player already completed it; the log names the scene and
// every quest found incomplete.

#include "game/progress/QuestTestSupport.h"

#include "game/scenes/SceneCompleteness.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

namespace VE::Test {
namespace CompletenessCases {

using ::testing::ElementsAreArray;

// The hall (kHall) and the garden (kGarden) of the location "castle", the study beside them.
const GuidT<GUID_SCENE> kStudy(0x33330000, 0, 0, 3);
// No test passes this uid to AddScene, so it is a scene that the scene list lacks.
const GuidT<GUID_SCENE> kUnlisted(0x44440000, 0, 0, 4);
const GuidT<GUID_QUEST> kHallQuest(0x51000000, 0, 0, 1);
const GuidT<GUID_QUEST> kStudyQuest(0x52000000, 0, 0, 2);
constexpr const char* kMarker = "-- the check --";

// Each test fills the scene list and the quests, writes the location's links, and only then calls
// Check, which has the location read. Links written after that could come too late to count.
class SceneCompletenessTest : public QuestTest {
protected:
    void AddScene(const GuidT<GUID_SCENE>& uid, const std::string& name, const GuidT<GUID_SCENE>& parent = {}) {
        auto item = std::make_shared<TSceneInfoCacheItem>();
        item->name = name;
        item->uid = uid;
        item->parentuid = parent;
        database.sceneList.Set(uid, item);
    }
    // The quest belongs to the scene `of`, and its id is the name that the "quest ... incomplete"
    // messages show.
    void AddNamedQuest(const GuidT<GUID_QUEST>& uid, const std::string& name, const GuidT<GUID_SCENE>& of) {
        Quest::CQuest& quest = AddQuest(uid, Objective::Script, "", of);
        quest.id = name;
        quest.vis = true;
    }
    // The location's links, each from its start scene to its end scene, in file order.
    void WriteLinks(const std::vector<std::pair<GuidT<GUID_SCENE>, GuidT<GUID_SCENE>>>& links) {
        // An empty list still gives a well-formed file, with an Edges element that holds nothing:
        // the location exists but has no links.
        std::string edges;
        for (const auto& [start, end] : links)
            edges += "<Edge startuid=\"" + GuidToString(start) + "\" enduid=\"" + GuidToString(end) + "\"/>";
        pack.Add("data/locations/castle/navigation.xml", "<StorylineGraph><Edges>" + edges + "</Edges></StorylineGraph>");
    }
    // The answer for the scene and the log lines it wrote (the location read before).
    bool Check(const GuidT<GUID_SCENE>& scene, std::vector<LogEntry>& written) {
        // Reading the location here keeps whatever that logs ahead of the marker, so it can't be
        // mistaken for the check's own lines.
        database.GetSceneScriptStorage("castle");
        GetAppLog() << kMarker;
        const bool complete = IsSceneFullyCompleted(GuidToString(scene));
        const std::vector<LogEntry> entries = log.Entries();
        written.clear();
        // The search runs on past the first marker, so the last one decides: a second Check in the
        // same test gives only its own lines. The marker itself is left out by the + 1.
        for (auto entry = entries.begin(); entry != entries.end(); ++entry)
            if (entry->text == kMarker) written.assign(entry + 1, entries.end());
        return complete;
    }
};

// One case: which quests and scenes are done, the study's parent, and the location's only link.
// The study counts as the hall's child only when its parent is the hall and the link runs from the
// hall to it.
struct CompletenessRow {
    const char* name;
    bool hallQuestDone, studyQuestDone, studyCompleted;
    GuidT<GUID_SCENE> studyParent, linkStart, linkEnd;
    bool complete;
    std::vector<std::string> messages;  // after "SCENE castle/hall"
};

class SceneCompleteness : public SceneCompletenessTest, public ::testing::WithParamInterface<CompletenessRow> {};

TEST_P(SceneCompleteness, QuestsOfTheSceneThenOfItsLinkedChildren) {
    const CompletenessRow& row = GetParam();
    AddScene(kHall, "castle/hall");
    AddScene(kGarden, "castle/garden");
    AddScene(kStudy, "castle/study", row.studyParent);
    AddNamedQuest(kHallQuest, "light the lamp", kHall);
    AddNamedQuest(kStudyQuest, "open the desk", kStudy);
    if (row.hallQuestDone) quests().completedQuests.insert(kHallQuest);
    if (row.studyQuestDone) quests().completedQuests.insert(kStudyQuest);
    // This marks the scene itself and not its quest, so a row can have a completed study whose
    // desk quest is still open.
    if (row.studyCompleted) quests().completedScenes.insert(kStudy);
    WriteLinks({{row.linkStart, row.linkEnd}});

    std::vector<LogEntry> written;
    EXPECT_EQ(Check(kHall, written), row.complete);
    // The scene's own line comes first in every row, complete or not. The whole list is compared
    // in order, so one extra message fails the row as well.
    std::vector<LogEntry> expected{{false, "SCENE castle/hall"}};
    for (const std::string& message : row.messages) expected.push_back({false, message});
    EXPECT_THAT(written, ElementsAreArray(expected));
}

// In the last four rows the desk quest is open, yet the answer is true, which can only come from
// the study being left out. With a link from the hall to the study but the garden as its parent,
// for example, the study is not the hall's child, so its open quest doesn't count.
const CompletenessRow kCompletenessRows[] = {
    {"EveryQuestDone", true, true, false, kHall, kHall, kStudy, true, {}},
    {"UnfinishedQuestOfTheScene", false, true, false, kHall, kHall, kStudy, false,
     {"[castle/hall] quest light the lamp incomplete"}},
    {"UnfinishedQuestOfALinkedChild", true, false, false, kHall, kHall, kStudy, false,
     {"[castle/study] quest open the desk incomplete"}},
    // The children are looked into only once the scene's own quests are done.
    {"TheSceneFailsBeforeItsChildren", false, false, false, kHall, kHall, kStudy, false,
     {"[castle/hall] quest light the lamp incomplete"}},
    {"ChildCountedCompletedIsNotLookedInto", true, false, true, kHall, kHall, kStudy, true, {}},
    {"LinkToTheChildOfAnotherScene", true, false, false, kGarden, kHall, kStudy, true, {}},
    {"LinkFromAnotherScene", true, false, false, kHall, kGarden, kStudy, true, {}},
    {"LinkToASceneTheListLacks", true, false, false, kHall, kHall, kUnlisted, true, {}},
};
INSTANTIATE_TEST_SUITE_P(Rows, SceneCompleteness, ::testing::ValuesIn(kCompletenessRows), RowName());

// Five quests give two messages. The two named "feed the cat" share one line, "dust the shelf" is
// completed, and "water the roses" belongs to the garden. The clock's uid is the lowest, yet the
// cat comes first: the order is that of the names, not of the uids.
TEST_F(SceneCompletenessTest, EveryUnfinishedQuestIsNamedOnceInSortedOrder) {
    AddScene(kHall, "castle/hall");
    AddNamedQuest(GuidT<GUID_QUEST>(0x10000000, 0, 0, 1), "wind the clock", kHall);
    AddNamedQuest(GuidT<GUID_QUEST>(0x20000000, 0, 0, 2), "feed the cat", kHall);
    AddNamedQuest(GuidT<GUID_QUEST>(0x30000000, 0, 0, 3), "feed the cat", kHall);
    AddNamedQuest(GuidT<GUID_QUEST>(0x40000000, 0, 0, 4), "dust the shelf", kHall);
    quests().completedQuests.insert(GuidT<GUID_QUEST>(0x40000000, 0, 0, 4));
    AddNamedQuest(GuidT<GUID_QUEST>(0x50000000, 0, 0, 5), "water the roses", kGarden);
    WriteLinks({});
    std::vector<LogEntry> written;
    EXPECT_FALSE(Check(kHall, written));
    EXPECT_THAT(written, ElementsAreArray(std::vector<LogEntry>{
                             {false, "SCENE castle/hall"},
                             {false, "[castle/hall] quest feed the cat incomplete"},
                             {false, "[castle/hall] quest wind the clock incomplete"}}));
}

// For an unlisted uid even the "SCENE" line is missing. Text that is no GUID is answered with
// false too, but that call bypasses Check, so its log is not looked at.
TEST_F(SceneCompletenessTest, ASceneTheListLacksIsNotCompleteAndNothingIsLogged) {
    AddScene(kHall, "castle/hall");
    WriteLinks({});
    std::vector<LogEntry> written;
    EXPECT_FALSE(Check(kUnlisted, written));
    EXPECT_TRUE(written.empty()) << ::testing::PrintToString(written);
    EXPECT_FALSE(IsSceneFullyCompleted("not a GUID"));
}

}  // namespace CompletenessCases
}  // namespace VE::Test
