#pragma once
// One inventory item of a location's "items.xml" ("Item" element); items nest as parts.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <vector2d.h>

#include <string>

namespace Generated {

enum class ItemType : int32_t { Norm, Group, Compo };

class MItem : public VE::TGeneratedModel<MItem> {
public:
    static const VE::IPropertyList<MItem>& Properties();

    VE::GuidT<VE::GUID_INVENTORY_ITEM> uid;
    std::string Id;
    std::string DragIcon;
    VE::GuidT<VE::GUID_TEXTURE> tex;
    VE::GuidT<VE::GUID_TEXTURE> msg_tex;
    VE::GuidT<VE::GUID_TEXTURE> msg_sh_tex;
    irr::core::vector2df msg_tex_xy{0, 0};
    irr::core::vector2df msg_sh_tex_xy{0, 0};
    std::string sl;
    // A constructed item holds what a load of an empty element gives.
    bool plural = false;
    bool consume = true;
    bool multiquest = false;
    ItemType type = ItemType::Norm;
};

}  // namespace Generated
