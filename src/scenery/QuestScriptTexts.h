#pragma once
// A quest's script texts (s_start, s_end, d_before, d_inprogress, d_after) run in the start-up
// module, wherever the engine runs them: a text that raises names its quest and quest file.

#include "generated/MQuest.h"

#include <string>

namespace VE {

// Runs the text, the quest's field of that name. A script error it raises is the error entry
// "Script error in CScriptEngine.ExecScript: <text> -- <field> of quest '<id>' <uid> in <file>"
// with the traceback, said once for the whole run per quest and field. I/O.
void RunQuestScriptText(const Generated::MQuest& quest, const char* field, const std::string& text);

}  // namespace VE
