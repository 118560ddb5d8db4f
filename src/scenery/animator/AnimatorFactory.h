#pragma once
// Animators from their records: the animator kinds, the factory by kind text and the reader
// of an "animators.xml" into an animator table (a scene's, or the application-wide one).
//
// A new animator kind is one class and one row: `AnimatorKinds().Set("type",
// MakeAnimator<CKind>)`, among the engine's rows in AnimatorFactory.cpp, or where the game
// layer sets up its application for a class of its own.

#include "core/KindTable.h"
#include "core/PathTemplate.h"
#include "scene_interfaces/IWidgetAnimator.h"

#include <memory>
#include <string>

namespace VE {

// The process-wide table from an animator record's "animatortype" (compared whole and
// case-sensitively) to the maker of its class; a type without a row makes none.
using CAnimatorKinds = CKindTable<std::string, std::unique_ptr<IWidgetAnimator>>;

CAnimatorKinds& AnimatorKinds();

// The maker of a row: a new animator of the class with the record's defaults.
template <class TAnimator>
std::unique_ptr<IWidgetAnimator> MakeAnimator() {
    return std::make_unique<TAnimator>();
}

// The table's animator for the kind: "envelope" and "script" make one; every other text none.
std::unique_ptr<IWidgetAnimator> CreateAnimatorByType(const std::string& kind);

// Reads "animators.xml" in the folder: every "Animator" record of a kind the factory makes
// is loaded and stored under its uid (a later record replaces an earlier one of the same
// uid); a record of another kind is left out, in silence for the format's other kinds
// ("physical", "distort", "sequencer"), else as an author's mistake told once. Logs
// "CInfoStorage: animators.xml - Loaded N records" (N distinct uids), "CInfoStorage: Resource not found- animators.xml", or the
// folder + " // animators.xml load error:" and the message, keeping the records read
// before it. True when the file was read. I/O.
bool LoadAnimators(TAnimatorStorage& table, const TPathTemplate& folder);

}  // namespace VE
