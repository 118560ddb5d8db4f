/*
 * Ties the attribute names of a navigation edge to its members, in one list built on the first
 * Properties() call and then shared.
 */
#include "generated/MNavLink.h"

namespace Generated {

using namespace VE;

const IPropertyList<MNavLink>& MNavLink::Properties() {
    // Both flags default to true, as in the header; exprguid is a string entry although its name
    // suggests a GUID.
    static const auto list = MakePropertyList<MNavLink>(
        GuidProperty("uid", &MNavLink::uid),
        StringProperty("id", &MNavLink::id),
        StringProperty("exprguid", &MNavLink::exprguid),
        StringProperty("startid", &MNavLink::startid),
        GuidProperty("startuid", &MNavLink::startuid),
        GuidProperty("startw", &MNavLink::startw),
        StringProperty("endid", &MNavLink::endid),
        GuidProperty("enduid", &MNavLink::enduid),
        GuidProperty("endw", &MNavLink::endw),
        BoolProperty("allowreverse", &MNavLink::allowreverse, true),
        BoolProperty("autoresize", &MNavLink::autoresize, true));
    return list;
}

}  // namespace Generated
