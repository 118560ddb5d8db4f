#pragma once
// The widget kinds: the process-wide table from a widget's subclass name (compared whole and
// case-sensitively) to the maker of its class. A name without a row makes a plain CWidget.
// Scene and widget loading make every widget of a file through it.
//
// A new widget kind is one class and one row: `WidgetKinds().Set("name", MakeWidget<CKind>)`,
// among the engine's rows in WidgetKinds.cpp for a kind of this folder, in AddGameKinds
// (src/game/GameKinds.cpp) for a kind of the game folder, or where the game layer sets up its
// application for a class of its own.

#include "core/KindTable.h"
#include "scenery/Widget.h"

#include <memory>
#include <string>

namespace VE {

// Makers take the scene, the parent (the new widget joins its children when given) and the
// subclass name.
using CWidgetKinds = CKindTable<std::string, std::shared_ptr<IWidget>, IScene*, IWidget*, const std::string&>;

CWidgetKinds& WidgetKinds();

// A new widget of the subclass's kind in the scene, added to the parent's children when
// there is a parent.
std::shared_ptr<IWidget> MakeWidgetOfKind(IScene* scene, IWidget* parent, const std::string& subclass);

}  // namespace VE
