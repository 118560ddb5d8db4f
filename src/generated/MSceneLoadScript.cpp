#include "generated/MSceneLoadScript.h"

namespace Generated {

using namespace VE;

// "uid" and "active" are written even at their defaults.
const IPropertyList<MSceneLoadScript>& MSceneLoadScript::Properties() {
    using M = MSceneLoadScript;
    static const auto list = MakePropertyList<M>(
        StringProperty("name", &M::name),
        GuidProperty("uid", &M::uid),
        MakeProperty<Kind::Bool>("active", &M::active, false, EWriteRule::Always),
        StringProperty("script", &M::script));
    return list;
}

}  // namespace Generated
