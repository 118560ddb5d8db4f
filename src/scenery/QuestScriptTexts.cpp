/*
 * Runs one script text of a quest under a label that tells where the text came from.
 */
#include "scenery/QuestScriptTexts.h"

#include "data/GameDatabase.h"
#include "interfaces/Services.h"
#include "script/ScriptEngine.h"

namespace VE {

void RunQuestScriptText(const Generated::MQuest& quest, const char* field, const std::string& text) {
    if (text.empty()) return;
    std::string record = std::string(field) + " of quest '" + quest.id + "' " + GuidToString(quest.uid);
    const CGameDatabase* database = GetDatabase();
    const std::string file = database ? database->quests.GetFile(quest.uid) : std::string();
    // Without a database or a known file the label ends at the uid, and the text still runs.
    if (!file.empty()) record += " in " + file;
    CScriptEngine::ExecRecordText(text, record);
}

}  // namespace VE
