/*
 * Ties an inventory item's attribute names to its members, with defaults for the flags and the
 * type. The list is built on the first Properties() call and shared by the items.
 */
#include "generated/MItem.h"

namespace Generated {

using namespace VE;

namespace {

// Ordered as ItemType, because the index is the value: "compo" is at 2, which is ItemType::Compo.
// A new type needs its text at the same position.
constexpr const char* kItemTypeTexts[] = {"norm", "group", "compo"};
constexpr TEnumNames kItemTypeNames("ItemType", kItemTypeTexts);

}  // namespace

const IPropertyList<MItem>& MItem::Properties() {
    static const auto list = MakePropertyList<MItem>(
        GuidProperty("uid", &MItem::uid),
        StringProperty("Id", &MItem::Id),
        StringProperty("DragIcon", &MItem::DragIcon),
        GuidProperty("tex", &MItem::tex),
        GuidProperty("msg_tex", &MItem::msg_tex),
        GuidProperty("msg_sh_tex", &MItem::msg_sh_tex),
        Vec2Property("msg_tex_xy", &MItem::msg_tex_xy),
        Vec2Property("msg_sh_tex_xy", &MItem::msg_sh_tex_xy),
        StringProperty("sl", &MItem::sl),
        BoolProperty("plural", &MItem::plural, false),
        BoolProperty("consume", &MItem::consume, true),
        BoolProperty("multiquest", &MItem::multiquest, false),
        EnumProperty("type", &MItem::type, kItemTypeNames, ItemType::Norm));
    return list;
}

}  // namespace Generated
