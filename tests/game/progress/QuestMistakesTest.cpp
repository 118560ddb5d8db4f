// An author's mistakes around the quest files: a StartAfter or FinishAfter GUID that names no
// quest, quest files of a location whose quests the game does not read, and start and end
// scripts that raise. Each is said once, as an error entry naming the file or folder and the
// name, while the quests load and play as before.

#include "QuestTestSupport.h"

#include "platform/Console.h"
#include "support/RowName.h"
#include "support/ScriptInterpreter.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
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

// The quests over the script interpreter, whose base folder is the current directory.
class QuestScriptMistakes : public QuestTest {
protected:
    void SetUp() override {
        Platform::SetConsoleEnabled(false);
        base.Write("scripts/__init__.py", "");
        base.Write("scripts/pystartup.py", "");
        m_previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(base.Path());
        CScriptInterpreter::Attach();
    }
    void TearDown() override {
        CScriptInterpreter::Detach();
        std::filesystem::current_path(m_previousDirectory);
    }

    TempDir base;

private:
    std::filesystem::path m_previousDirectory;
};

// A restarting quest's start script raises at each start, its end script at its end: each is
// told once with the quest and its file, and the quest plays on to its completion.
TEST_F(QuestScriptMistakes, AStartOrEndScriptThatRaisesIsToldOnceWithItsQuestAndFile) {
    pack.Add("data/locations/MILL/quests/lamp.xml",
             std::string("<Quest uid=\"") + kKey + "\" id=\"lamp\" scene=\"" + kScene +
                 "\" obj=\"script\" objparam=\"lit\" restart=\"True\" s_start=\"raise ValueError('no oil')\" "
                 "s_end=\"print('end ran'); raise ValueError('no flame')\"/>");
    Quest::LoadGameQuests(kGameLocations);
    const Quest::TQuestGuid lamp = StringToGuid<GUID_QUEST>(kKey);
    quests().StartQuest(lamp);
    quests().RestartSceneQuests(kHall);
    EXPECT_TRUE(quests().IsQuestInProgress(lamp));
    quests().EventScriptObjectiveReached("lit");
    EXPECT_TRUE(quests().IsQuestCompleted(lamp));
    EXPECT_NE(QuestLog().find("Quest completed: lamp"), std::string::npos);

    const std::string quest = " of quest 'lamp' 0ee20000-0000-0000-0000-000000000001 in data/locations/MILL/quests/lamp.xml";
    EXPECT_EQ(log.EntriesBeginningWith("Script error in "),
              (std::vector<LogEntry>{
                  {true, "Script error in CScriptEngine.ExecScript: raise ValueError('no oil') -- s_start" + quest},
                  {true, "Script error in CScriptEngine.ExecScript: print('end ran'); raise ValueError('no flame') "
                         "-- s_end" + quest}}));
    EXPECT_EQ(log.Count("ValueError: no oil"), 1u);  // the traceback, once
    const std::vector<LogEntry> entries = log.Entries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), LogEntry{false, "end ran"}), 1);  // up to its fault
}

}  // namespace
}  // namespace QuestMistakeCases
}  // namespace VE::Test
