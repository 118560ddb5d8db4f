#pragma once
// Who ends every carry. Only a script's cancel ("CancelDrag") rejects a widget's drop whose
// scripts are running: the widget goes back once they are over. The engine's own cancels (a
// right press, the walk out of a completed scene, a change of game) leave such a drop made.

namespace VE {

enum class EDragCancel { ENGINE, SCRIPT };

}  // namespace VE
