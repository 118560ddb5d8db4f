/*
 * Sorts the child elements of a group's XML element into one map per kind and answers lookups by
 * name from those maps, so a lookup before Load has filled them gives null.
 */
#include "particles/GroupData.h"

namespace QRT {

void CGroupData::Load(pugi::xml_node element) {
    MGroup::Load(element);
    // LoadByName only replaces an entry of the same name, so without the clearing a second Load
    // would keep objects that the new element lacks.
    renderers.clear();
    models.clear();
    modifiers.clear();
    emitters.clear();
    zones.clear();
    interpolators.clear();
    // One walk over the children: the kinds keep apart in their maps, so the order in which
    // they are read does not change what the group holds.
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        const char* kind = child.name();
        // The first letter leaves at most two names to compare. Text and comment nodes have an
        // empty name in pugixml, so kind[0] is 0 and they match no case; elements of other names
        // are skipped too.
        switch (kind[0]) {
        case 'R':
            if (VE::SameShortText(kind, "Renderer")) LoadByName(child, renderers);
            break;
        case 'M':
            if (VE::SameShortText(kind, "Model")) LoadByName(child, models);
            else if (VE::SameShortText(kind, "Modifier")) LoadByName(child, modifiers);
            break;
        case 'E':
            if (VE::SameShortText(kind, "Emitter")) LoadByName(child, emitters);
            break;
        case 'Z':
            if (VE::SameShortText(kind, "Zone")) LoadByName(child, zones);
            break;
        case 'I':
            if (VE::SameShortText(kind, "Interpolator")) LoadByName(child, interpolators);
            break;
        }
    }
}

// The pointer leads into the map's own node: it dangles once the next Load clears the map.
const CRendererData* CGroupData::FindRenderer(const std::string& name) const { return FindByName(renderers, name); }
const CModelData* CGroupData::FindModel(const std::string& name) const { return FindByName(models, name); }
const CEmitterData* CGroupData::FindEmitter(const std::string& name) const { return FindByName(emitters, name); }
const CZoneData* CGroupData::FindZone(const std::string& name) const { return FindByName(zones, name); }
const CModifierData* CGroupData::FindModifier(const std::string& name) const { return FindByName(modifiers, name); }
const CInterpolatorData* CGroupData::FindInterpolator(const std::string& name) const {
    return FindByName(interpolators, name);
}

}  // namespace QRT
