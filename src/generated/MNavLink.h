#pragma once
// One edge of a storyline's navigation graph: from a widget of one scene to another scene
// ("Edge" elements of "navigation.xml"). A value type kept in file order.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace VE {
struct GUID_NAVLINK {};
}

namespace Generated {

class MNavLink : public VE::TGeneratedModel<MNavLink> {
public:
    static const VE::IPropertyList<MNavLink>& Properties();

    VE::GuidT<VE::GUID_NAVLINK> uid;
    std::string id;
    std::string exprguid;  // carried as text, never parsed
    std::string startid;
    VE::GuidT<VE::GUID_SCENE> startuid;
    VE::GuidT<VE::GUID_WIDGET> startw;
    std::string endid;
    VE::GuidT<VE::GUID_SCENE> enduid;
    VE::GuidT<VE::GUID_WIDGET> endw;
    bool allowreverse = true;
    bool autoresize = true;
};

}  // namespace Generated
