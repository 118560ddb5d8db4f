/*
 * Reads quest definitions from XML into the game database and looks them up again by GUID or
 * scene. LoadGameQuests stores the quests of each location in turn and then, with all of them in
 * place, tells the author of unread folders and of references that lead nowhere. CQuest::Load
 * finishes a record with its prerequisite sets and texts, which are pointers into the string
 * tables. Without a database the loaders store nothing and the lookups find nothing.
 */
#include "game/progress/Quest.h"

#include "interfaces/Services.h"
#include "core/AuthorNotices.h"
#include "core/LogWriter.h"
#include "data/DataFolders.h"
#include "data/GameDatabase.h"
#include "platform/AsciiCase.h"
#include "interfaces/IResourcePack.h"
#include "xml/XmlRecordLoader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace VE::Quest {

namespace {

constexpr uint16_t kSummaryColor = 10;

// Cleared first, so loading a definition again does not mix two lists. A missing element leaves
// the set empty, as a null pugixml node has no children, and a GUID listed twice counts once.
void ReadQuestList(pugi::xml_node element, const char* name, std::set<TQuestGuid>& list) {
    list.clear();
    for (pugi::xml_node data : element.child(name).children("Data"))
        list.insert(StringToGuid<GUID_QUEST>(data.text().get()));
}

}  // namespace

void CQuest::Load(pugi::xml_node element) {
    // The base record comes first: the texts below are looked up under its uid, and the
    // multi-quest flag depends on its obj and objparam.
    MQuest::Load(element);
    ReadQuestList(element, "StartAfter", startAfter);
    ReadQuestList(element, "FinishAfter", finishAfter);
    task = FindText(uid, "TASK");
    onStart = FindText(uid, "ONSTART");
    onFinish = FindText(uid, "ONFINISH");
    // Reset before the test, so a quest with another objective, or one whose item is not in the
    // tree, ends up false.
    multiQuest = false;
    CGameDatabase* database = GetDatabase();
    if (obj == Generated::ObjectiveType::UseItem && database)
        if (TItemNode* node = database->items.GetRoot().Find(GetTargetGuid()); node && node->value)
            multiQuest = node->value->multiquest;
}

bool CQuest::IsShownInTaskList() const { return vis && ((task && !task->text.empty()) || !id.empty()); }

std::string CQuest::GetDebugTitle() const {
    return std::string(vis ? "" : "[invis] ") + (task && !task->text.empty() ? task->text : id);
}

GuidT<GUID_INVENTORY_ITEM> CQuest::GetTargetGuid() const { return StringToGuid<GUID_INVENTORY_ITEM>(objparam); }

// As a stream reads a number: leading blanks, an optional sign, the digits up to the first
// other character; a number beyond 64 bits saturates.
int64_t CQuest::GetTimerLength() const { return std::strtoll(objparam.c_str(), nullptr, 10); }

std::string GuidToShortText(const char* kind, const TGuidWords& guid) {
    // The upper half of the first word: 0x0ee20a75 >> 16 is 0x0ee2, printed as "0ee2". The padding
    // keeps leading zeros, and four digits with the terminator fill the buffer exactly.
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04x", unsigned(guid.w0 >> 16));
    return std::string(kind) + "=" + digits;
}

const CIntlString::TEntry* FindText(const TGuidWords& owner, const std::string& key) {
    CGameDatabase* database = GetDatabase();
    CIntlString::TGroup* group = database ? database->strings.GetGroup(owner, false) : nullptr;
    if (!group) return nullptr;
    // A find instead of operator[], which would insert an empty entry for a missing key.
    const auto found = group->find(key);
    return found == group->end() ? nullptr : &found->second;
}

void LoadLocationQuests(const TPathTemplate& location) {
    CGameDatabase* database = GetDatabase();
    IResourcePack* pack = GetResourcePack();
    if (!database) return;
    const TPathTemplate folder = location.Join("quests");
    // A sorted set, so files are read in name order whatever order the pack lists them in.
    std::set<std::string> names;
    if (pack) pack->EnumFiles(folder, names);
    const std::string& path = location.GetString();
    // The part after the last slash: "data/locations/abc" gives "abc". Without a slash rfind
    // returns npos, and npos + 1 wraps to 0, which keeps the whole path.
    const std::string locationName = path.substr(path.rfind('/') + 1);
    int32_t stored = 0;
    for (const std::string& name : names) {
        // One step per file: a return or an XML error ends that file only, and the loop goes on
        // with the next.
        RunXmlLoadStep(
            [&] {
                CXmlReader reader(folder.Join(name), "Quest");
                const pugi::xml_node root = reader.GetRoot();
                if (!root) {
                    GetAppLog().BeginError() << "Bad quest file " << name;
                    return;
                }
                // Held by the unique_ptr until AddQuest, so a throwing Load or the return for a
                // quest without scene deletes it.
                std::unique_ptr<CQuest> quest(database->quests.CreateQuest<CQuest>());
                quest->Load(root);
                quest->locationName = locationName;
                if (quest->scene == GuidT<GUID_SCENE>()) return;
                // Copied beforehand, because release() empties the pointer and the order in which
                // call arguments are evaluated is not fixed.
                const TQuestGuid key = quest->uid;
                database->quests.AddQuest(key, quest.release(), folder.Join(name).GetString());
                ++stored;
            },
            [&](const XXmlError& error) { GetQuestLog() << name << " loading error:\n" << error.what(); });
    }
    GetQuestLog().SetColor(kSummaryColor) << "Loaded quests for " << path << ": " << stored;
}

namespace {

// Quest files below a location the game does not read stay unread without a word otherwise.
void SayUnreadQuestFolders(const std::vector<std::string>& locations) {
    IResourcePack* pack = GetResourcePack();
    if (!pack) return;
    std::set<std::string> read;
    std::string list;
    for (const std::string& location : locations) {
        // Lower case on both sides of the comparison, so a folder that differs from the list only
        // in letter case counts as read. The message keeps the given spelling.
        read.insert(Platform::ToLowerAscii(location));
        list += (list.empty() ? "" : ", ") + location;
    }
    for (const std::string& location : ListResourceFolders(TPathTemplate(kLocationsFolder))) {
        if (read.count(Platform::ToLowerAscii(location))) continue;
        const TPathTemplate folder = TPathTemplate(kLocationsFolder).Join(location).Join("quests");
        std::set<std::string> files;
        if (!pack->EnumFiles(folder, files) || files.empty()) continue;
        SayAuthorMistakeOnce("unread quests", folder.GetString(), location,
                             "quest files of location '" + location +
                                 "', which the game does not read (it reads the quests of " + list + " only)");
    }
}

// A quest waiting for a quest that does not exist waits for ever.
void SayUnknownQuestReferences() {
    CGameDatabase* database = GetDatabase();
    if (!database) return;
    // Each row pairs a list's element name with a pointer to its member, so one loop checks both
    // sets and words the consequence of each.
    const struct {
        const char* list;
        std::set<TQuestGuid> CQuest::*member;
        const char* effect;
    } lists[] = {{"StartAfter", &CQuest::startAfter, "the quest never starts"},
                 {"FinishAfter", &CQuest::finishAfter, "the list never completes the quest"}};
    for (const auto& [key, record] : database->quests.GetIndex()) {
        const auto* quest = dynamic_cast<const CQuest*>(record);
        if (!quest) continue;
        for (const auto& list : lists) {
            for (const TQuestGuid& named : quest->*list.member) {
                Generated::MQuest* found = nullptr;
                if (database->quests.TryGetByKey(named, found)) continue;
                const std::string name = GuidToString(named);
                SayAuthorMistakeOnce(list.list, database->quests.GetFile(key), name,
                                     "Quest '" + (quest->id.empty() ? GuidToString(quest->uid) : quest->id) + "' " +
                                         list.list + " names no quest: " + name + "; " + list.effect);
            }
        }
    }
}

}  // namespace

void LoadGameQuests(const std::vector<std::string>& locations) {
    for (const std::string& location : locations) LoadLocationQuests(TPathTemplate(kLocationsFolder).Join(location));
    SayUnreadQuestFolders(locations);
    // Last, because a quest may refer to one from a later location, which would be reported as
    // unknown before that location is stored.
    SayUnknownQuestReferences();
}

bool ReloadAllQuests() {
    if (IApplication* application = GetApplication()) application->LoadQuests();
    return true;
}

CQuest* FindQuestDefinition(const TQuestGuid& quest) {
    CGameDatabase* database = GetDatabase();
    Generated::MQuest* found = nullptr;
    if (!database || !database->quests.TryGetByKey(quest, found)) return nullptr;
    // None also for a stored record that is not a CQuest.
    return dynamic_cast<CQuest*>(found);
}

void GetSceneQuests(const GuidT<GUID_SCENE>& scene, std::vector<CQuest*>& list) {
    CGameDatabase* database = GetDatabase();
    if (!database) return;
    for (Generated::MQuest* record : database->quests.GetSceneQuests(scene))
        if (auto* quest = dynamic_cast<CQuest*>(record)) list.push_back(quest);
    // Sorts the whole list, including what the caller had in it before the call.
    std::stable_sort(list.begin(), list.end(), [](const CQuest* a, const CQuest* b) { return a->deporder < b->deporder; });
}

}  // namespace VE::Quest
