// An author's mistakes around the quest files: a StartAfter or FinishAfter GUID that names no
// quest, and quest files of a location whose quests the game does not read. Each is said once,
// as an error entry naming the file or folder and the name, while the quests load as before.

#include "QuestTestSupport.h"

#include "support/RowName.h"

#include <functional>
#include <utility>
#include <vector>

namespace VE::Test {
namespace QuestMistakeCases {
namespace {

const std::vector<std::string> kGameLocations = {"MILL", "ASTRAL", "MUSEUM", "GRNLND", "ISLAND", "KX"};
constexpr const char* kScene = "11110000-0000-0000-0000-000000000001";
constexpr const char* kKey = "0ee20000-0000-0000-0000-000000000001";
constexpr const char* kDoor = "0ee20000-0000-0000-0000-000000000002";
constexpr const char* kNowhere = "0ee20000-0000-0000-0000-0000000000ff";

// A quest file of the hall; `lists` are its "StartAfter" and "FinishAfter" elements.
std::string QuestFile(const char* uid, const std::string& id, const std::string& lists, const char* scene = kScene) {
    return std::string("<Quest uid=\"") + uid + "\" id=\"" + id + "\" scene=\"" + scene + "\">" + lists + "</Quest>";
}
std::string List(const char* name, const char* quest) {
    return std::string("<") + name + "><Data>" + quest + "</Data></" + name + ">";
}

Quest::CQuest* Find(const char* uid) { return Quest::FindQuestDefinition(StringToGuid<GUID_QUEST>(uid)); }
std::set<Quest::TQuestGuid> Only(const char* uid) { return {StringToGuid<GUID_QUEST>(uid)}; }

struct QuestMistakeRow {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // resource path, bytes
    const char* line;  // the whole line; null: the files are valid and nothing is said
    std::function<void()> expectAsBefore;
};

class QuestMistakes : public QuestTest, public ::testing::WithParamInterface<QuestMistakeRow> {};

TEST_P(QuestMistakes, SaidOnceWhileTheQuestsLoadAsBefore) {
    const QuestMistakeRow& row = GetParam();
    for (const auto& [path, bytes] : row.files) pack.Add(path, bytes);
    // The game's quests read twice: a mistake is said once however often its file is read.
    for (int load = 0; load < 2; ++load) {
        Quest::LoadGameQuests(kGameLocations);
        row.expectAsBefore();
    }
    std::vector<LogEntry> said;
    if (row.line) said.push_back({true, row.line});
    EXPECT_EQ(log.EntriesBeginningWith("data/locations/"), said);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuestMistakes,
    ::testing::Values(
        QuestMistakeRow{"StartAfterNamesNoQuest",
                        {{"data/locations/MILL/quests/key.xml", QuestFile(kKey, "key", List("StartAfter", kNowhere))}},
                        "data/locations/MILL/quests/key.xml: Quest 'key' StartAfter names no quest: "
                        "0ee20000-0000-0000-0000-0000000000ff; the quest never starts",
                        [] {
                            ASSERT_NE(Find(kKey), nullptr);
                            EXPECT_EQ(Find(kKey)->startAfter, Only(kNowhere));
                        }},
        QuestMistakeRow{"FinishAfterNamesNoQuest",
                        {{"data/locations/KX/quests/key.xml", QuestFile(kKey, "key", List("FinishAfter", kNowhere))}},
                        "data/locations/KX/quests/key.xml: Quest 'key' FinishAfter names no quest: "
                        "0ee20000-0000-0000-0000-0000000000ff; the list never completes the quest",
                        [] {
                            ASSERT_NE(Find(kKey), nullptr);
                            EXPECT_EQ(Find(kKey)->finishAfter, Only(kNowhere));
                        }},
        // A quest without a scene is not stored, so no list can wait for it.
        QuestMistakeRow{"ListNamesAQuestWithoutScene",
                        {{"data/locations/MILL/quests/key.xml", QuestFile(kKey, "key", List("StartAfter", kDoor))},
                         {"data/locations/MILL/quests/door.xml", QuestFile(kDoor, "door", "", "")}},
                        "data/locations/MILL/quests/key.xml: Quest 'key' StartAfter names no quest: "
                        "0ee20000-0000-0000-0000-000000000002; the quest never starts",
                        [] {
                            ASSERT_NE(Find(kKey), nullptr);
                            EXPECT_EQ(Find(kDoor), nullptr);
                        }},
        QuestMistakeRow{"QuestsOfALocationTheGameDoesNotRead",
                        {{"data/locations/GARDEN/quests/key.xml", QuestFile(kKey, "key", "")},
                         {"data/locations/GARDEN/quests/door.xml", QuestFile(kDoor, "door", "")}},
                        "data/locations/GARDEN/quests: quest files of location 'GARDEN', which the game does not read "
                        "(it reads the quests of MILL, ASTRAL, MUSEUM, GRNLND, ISLAND, KX only)",
                        [] { EXPECT_EQ(Find(kKey), nullptr); }},
        // Lists across locations, and a location of scenes only.
        QuestMistakeRow{"ValidQuestsSayNothing",
                        {{"data/locations/MILL/quests/key.xml",
                          QuestFile(kKey, "key", List("StartAfter", kDoor) + List("FinishAfter", kDoor))},
                         {"data/locations/ASTRAL/quests/door.xml", QuestFile(kDoor, "door", "")},
                         {"data/locations/GARDEN/pond/scene.xml", "<Scene/>"}},
                        nullptr,
                        [] {
                            ASSERT_NE(Find(kKey), nullptr);
                            EXPECT_EQ(Find(kKey)->startAfter, Only(kDoor));
                            EXPECT_NE(Find(kDoor), nullptr);
                        }}),
    RowName());

}  // namespace
}  // namespace QuestMistakeCases
}  // namespace VE::Test
