#pragma once
// The run-time quest over its model. Only the record part exists so far; the quest engine's
// own reading of the TASK, ONSTART, ONFINISH, StartAfter and FinishAfter children arrives with
// the quest engine.

#include "generated/MQuest.h"

namespace VE::Quest {

class CQuest : public Generated::MQuest {};

}  // namespace VE::Quest
