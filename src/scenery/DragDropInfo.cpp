/*
 * Turns the script texts of a drag-and-drop rule into methods on the given script class, one call
 * of the shared helper per text.
 */
#include "scenery/DragDropInfo.h"

namespace VE {

namespace {

void Generate(CScriptMethod& method, const boost::python::object& scriptClass, const TGuidWords& draguid,
              const char* prefix, const std::string& text) {
    // For an empty text the method object is left untouched and no name is built.
    if (!text.empty()) method.Generate(scriptClass, MakeRecordHandlerName(draguid, prefix), text);
}

}  // namespace

void CDragDropWidgetInfo::GenerateMethods(const boost::python::object& scriptClass) {
    // The four names share one draguid, so only the prefix keeps them apart on the class.
    Generate(dropMethod, scriptClass, draguid, "DRAGDROP_", s_drop);
    Generate(dragMethod, scriptClass, draguid, "DRAG_", s_drag);
    Generate(badDropMethod, scriptClass, draguid, "DRAGDROP_BAD_", s_baddrop);
    Generate(cancelMethod, scriptClass, draguid, "DRAGCANCEL_", s_cancel);
}

void CDragDropInventoryInfo::GenerateMethods(const boost::python::object& scriptClass) {
    Generate(dropMethod, scriptClass, draguid, "ITEMDROP_", s_drop);
    Generate(badDropMethod, scriptClass, draguid, "ITEMDROP_BAD_", s_baddrop);
    Generate(cancelMethod, scriptClass, draguid, "ITEMDROP_CANCEL_", s_cancel);
}

}  // namespace VE
