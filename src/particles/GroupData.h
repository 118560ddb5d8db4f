#pragma once
// One particle group of a loaded effect file with its renderers, models, emitters, zones,
// modifiers and interpolators by name, and the operations that make particle-layer objects
// from them (every call makes new objects; nothing is kept or cached).
//
// Lookups: a name is compared exactly; the empty name finds the first object of its kind
// in name order.
//
// Ownership: the loader owns its groups, a group owns its data objects; the particle-layer
// objects made from them are independent of the data and may outlive it.

#include "particles/ParticleModels.h"
#include "particles/engine/Group.h"
#include "particles/engine/QuadRenderer.h"

#include <map>
#include <memory>
#include <string>

namespace QRT {

class CRendererData : public Generated::MRenderer {};
class CEmitterData : public Generated::MEmitter {};
class CZoneData : public Generated::MZone {};
class CModifierData : public Generated::MModifier {};
class CInterpolatorData : public Generated::MInterpolator {};

class CModelData : public Generated::MModel {
public:
    // A model with the four flag sets, the values of the enabled colour, alpha, size, mass,
    // angle and texture-index parameters (one, two or four of them; another count leaves the
    // parameter at its default), the life time and immortality.
    std::shared_ptr<SPK::Model> CreateModel() const;
};

// Objects by name, held in the map's nodes.
template <class TData>
using TDataMap = std::map<std::string, TData>;

class CGroupData : public Generated::MGroup {
public:
    // The group's own properties, then its Renderer, Model, Emitter, Zone, Modifier and
    // Interpolator children, each kind in document order; a later object of a kind replaces
    // an earlier one of the same name. Objects loaded before are dropped.
    void Load(pugi::xml_node element) override;

    const CRendererData* FindRenderer(const std::string& name) const;
    const CModelData* FindModel(const std::string& name) const;
    const CEmitterData* FindEmitter(const std::string& name) const;
    const CZoneData* FindZone(const std::string& name) const;
    const CModifierData* FindModifier(const std::string& name) const;
    const CInterpolatorData* FindInterpolator(const std::string& name) const;

    // Null when there is no such zone, or its type is none the layer has.
    std::shared_ptr<SPK::Zone> CreateZone(const std::string& name) const;
    // Normal, spheric and straight emitters, each with a new zone made from the zone data of
    // the emitter's own name; null for another kind or without such a zone. A tank of 0
    // keeps the layer's unlimited tank. The zone is a full zone: the layer's emitters start
    // their particles anywhere in it, the only way they have, so no flag is passed.
    std::shared_ptr<SPK::Emitter> CreateEmitter(const std::string& name) const;
    // Destroyers, obstacles, point masses and vortices, each with a new zone made from the
    // zone data of the modifier's own name; null for another kind or without such a zone.
    // Neither the full-zone flag (cleared) nor localToSystem has anything to drive in the
    // layer, so neither is passed: its modifiers only test their trigger against the zone and
    // never push particles out of a full one, and a system has no transform of its own (the
    // particle animator moves the zones themselves), so the system's coordinates are the
    // screen's whether a zone is local to it or not.
    std::shared_ptr<SPK::Modifier> CreateModifier(const std::string& name) const;
    // Fills the model's curve of the interpolator's parameter from the points or the sine of
    // the data (a polynomial adds nothing); null when the model does not interpolate that
    // parameter. Points already on the curve stay.
    SPK::Interpolator* AttachInterpolator(const std::string& name, SPK::Model& model) const;
    // A quad renderer (null for the other renderer types) with the data's scale, blending and
    // hints. Its texture is what the device's driver gives for the texture's path: a texture
    // it holds, or a picture file it finds there through its own file access (the base
    // folder, not the resource file system). A path that could leave the base folder is not
    // asked for. A particle animator loads a texture still missing itself. Does I/O.
    std::shared_ptr<SPK::IRR::IRRQuadRenderer> CreateRenderer(const std::string& name,
                                                              irr::IrrlichtDevice* device) const;

    TDataMap<CRendererData> renderers;
    TDataMap<CModelData> models;
    TDataMap<CModifierData> modifiers;
    TDataMap<CEmitterData> emitters;
    TDataMap<CZoneData> zones;
    TDataMap<CInterpolatorData> interpolators;
};

// The first entry for the empty name, else the entry of that name; null when none.
template <class TData>
const TData* FindByName(const TDataMap<TData>& map, const std::string& name) {
    if (name.empty() && !map.empty()) return &map.begin()->second;
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// Reads an element into the object of its name (its "name" property), made or replaced.
// Load sets every property, so a replaced object keeps nothing of the one before.
template <class TData>
void LoadByName(pugi::xml_node element, TDataMap<TData>& map) {
    // Files write the name first.
    const pugi::xml_attribute first = element.first_attribute();
    const char* name = first && VE::SameShortText(first.name(), "name") ? first.value()
                                                                         : VE::FindPropertyText(element, "name");
    map[name ? name : ""].Load(element);
}

}  // namespace QRT
