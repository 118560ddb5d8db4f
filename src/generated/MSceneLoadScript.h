#pragma once
// One scene-load script of a scene's "scene_load_scripts.xml" ("SceneLoadScript" element):
// script statements that run whenever the scene loads, once the script is active.

#include "core/Guid.h"
#include "generated/PropertyList.h"

#include <string>

namespace Generated {

class MSceneLoadScript : public VE::TGeneratedModel<MSceneLoadScript> {
public:
    static const VE::IPropertyList<MSceneLoadScript>& Properties();

    std::string name;
    VE::GuidT<VE::GUID_SCRIPT> uid;
    bool active = false;
    std::string script;  // statements, lines separated by line feeds
};

}  // namespace Generated
