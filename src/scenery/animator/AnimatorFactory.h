#pragma once
// Animators from their records: the factory by kind text and the reader of an
// "animators.xml" into an animator table (a scene's, or the application-wide one).

#include "core/PathTemplate.h"
#include "scenery/animator/IWidgetAnimator.h"

#include <memory>
#include <string>

namespace VE {

// "envelope" and "script" (exactly, case-sensitive) make an animator; every other text none.
std::unique_ptr<IWidgetAnimator> CreateAnimatorByType(const std::string& kind);

// Reads "animators.xml" in the folder: every "Animator" record of a kind the factory makes
// is loaded and stored under its uid (a later record replaces an earlier one of the same
// uid); other kinds are skipped silently. Logs "CInfoStorage: animators.xml - Loaded N
// records" (N distinct uids), "CInfoStorage: Resource not found- animators.xml", or the
// folder + " // animators.xml load error:" and the message, keeping the records read
// before it. True when the file was read. I/O.
bool LoadAnimators(TAnimatorStorage& table, const TPathTemplate& folder);

}  // namespace VE
