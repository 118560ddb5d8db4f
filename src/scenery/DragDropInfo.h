#pragma once
// The drag-and-drop rules of a scene at run time: a widget dragged onto a widget
// ("info_dragdrop.xml") and an inventory item dropped onto a widget ("info_itemdrop.xml").
// Each keeps the script methods made from its texts and, for widget rules, the hooks that
// game code sets on rules it makes itself. Methods are named after the dragged thing's
// GUID, so rules sharing a draguid share their method names.
//
// Ownership: rules are held by shared pointers (the scene's rule lists, the drag in
// progress). Copies share the script functions.

#include "generated/MDragDrop.h"
#include "script/ScriptMethod.h"

#include <functional>

namespace VE {

class CDragDropWidgetInfo : public Generated::MDragDropWidgetInfo {
public:
    using THook = std::function<void()>;

    // "DRAGDROP_", "DRAG_", "DRAGDROP_BAD_" and "DRAGCANCEL_" + draguid, from s_drop, s_drag,
    // s_baddrop and s_cancel in that order; an empty text makes no method.
    void GenerateMethods(const boost::python::object& scriptClass);

    CScriptMethod dropMethod;
    THook dropHook;
    CScriptMethod dragMethod;
    THook dragHook;
    CScriptMethod badDropMethod;
    THook badDropHook;
    CScriptMethod cancelMethod;
};

class CDragDropInventoryInfo : public Generated::MDragDropInventoryInfo {
public:
    // "ITEMDROP_", "ITEMDROP_BAD_" and "ITEMDROP_CANCEL_" + draguid, from s_drop, s_baddrop
    // and s_cancel in that order; an empty text makes no method.
    void GenerateMethods(const boost::python::object& scriptClass);

    CScriptMethod dropMethod;
    CScriptMethod badDropMethod;
    CScriptMethod cancelMethod;
};

}  // namespace VE
