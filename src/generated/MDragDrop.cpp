/*
 * Lists the attributes of two records, a widget dragged onto a widget and an inventory item
 * dropped onto one. Each class has its own list, built on its first Properties() call and shared
 * by its objects.
 */
#include "generated/MDragDrop.h"

namespace Generated {

using namespace VE;

const IPropertyList<MDragDropWidgetInfo>& MDragDropWidgetInfo::Properties() {
    using M = MDragDropWidgetInfo;
    static const auto list = MakePropertyList<M>(
        GuidProperty("uid", &M::uid),           GuidProperty("draguid", &M::draguid),
        GuidProperty("dropuid", &M::dropuid),   StringProperty("name", &M::name),
        BoolProperty("dropclickable", &M::dropclickable, false),
        StringProperty("s_drop", &M::s_drop),   StringProperty("s_drag", &M::s_drag),
        StringProperty("s_cancel", &M::s_cancel), StringProperty("s_baddrop", &M::s_baddrop));
    return list;
}

const IPropertyList<MDragDropInventoryInfo>& MDragDropInventoryInfo::Properties() {
    using M = MDragDropInventoryInfo;
    // Shorter than the widget list because this record has no dropclickable and no s_drag; its
    // draguid also has another GUID type, so the entries cannot be shared.
    static const auto list = MakePropertyList<M>(
        GuidProperty("uid", &M::uid),           GuidProperty("draguid", &M::draguid),
        GuidProperty("dropuid", &M::dropuid),   StringProperty("name", &M::name),
        StringProperty("s_drop", &M::s_drop),   StringProperty("s_cancel", &M::s_cancel),
        StringProperty("s_baddrop", &M::s_baddrop));
    return list;
}

}  // namespace Generated
