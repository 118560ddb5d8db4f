#pragma once
// The drag-and-drop rules of a scene: a widget dragged onto a widget ("DragDrop" elements
// of "info_dragdrop.xml") and an inventory item dropped onto a widget ("ItemDrop" elements
// of "info_itemdrop.xml"). Their script texts become scene methods named after draguid.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace VE {
struct GUID_DRAGDROP {};
}

namespace Generated {

class MDragDropWidgetInfo : public VE::TGeneratedModel<MDragDropWidgetInfo> {
public:
    static const VE::IPropertyList<MDragDropWidgetInfo>& Properties();

    VE::GuidT<VE::GUID_DRAGDROP> uid;
    VE::GuidT<VE::GUID_WIDGET> draguid;
    VE::GuidT<VE::GUID_WIDGET> dropuid;
    std::string name;
    bool dropclickable = false;
    std::string s_drop;
    std::string s_drag;
    std::string s_cancel;
    std::string s_baddrop;
};

class MDragDropInventoryInfo : public VE::TGeneratedModel<MDragDropInventoryInfo> {
public:
    static const VE::IPropertyList<MDragDropInventoryInfo>& Properties();

    VE::GuidT<VE::GUID_DRAGDROP> uid;
    VE::GuidT<VE::GUID_INVENTORY_ITEM> draguid;
    VE::GuidT<VE::GUID_WIDGET> dropuid;
    std::string name;
    std::string s_drop;
    std::string s_cancel;
    std::string s_baddrop;
};

}  // namespace Generated
