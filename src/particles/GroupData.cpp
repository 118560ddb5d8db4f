#include "particles/GroupData.h"

namespace QRT {

namespace {

template <class TData>
void LoadKind(pugi::xml_node group, const char* kind, TDataMap<TData>& map) {
    for (pugi::xml_node element : group.children(kind)) {
        auto data = std::make_unique<TData>();
        data->Load(element);
        std::string name = data->name;
        map[std::move(name)] = std::move(data);
    }
}

}  // namespace

void CGroupData::Load(pugi::xml_node element) {
    MGroup::Load(element);
    LoadKind(element, "Renderer", renderers);
    LoadKind(element, "Model", models);
    LoadKind(element, "Emitter", emitters);
    LoadKind(element, "Zone", zones);
    LoadKind(element, "Modifier", modifiers);
    LoadKind(element, "Interpolator", interpolators);
}

const CRendererData* CGroupData::FindRenderer(const std::string& name) const { return FindByName(renderers, name); }
const CModelData* CGroupData::FindModel(const std::string& name) const { return FindByName(models, name); }
const CEmitterData* CGroupData::FindEmitter(const std::string& name) const { return FindByName(emitters, name); }
const CZoneData* CGroupData::FindZone(const std::string& name) const { return FindByName(zones, name); }
const CModifierData* CGroupData::FindModifier(const std::string& name) const { return FindByName(modifiers, name); }
const CInterpolatorData* CGroupData::FindInterpolator(const std::string& name) const {
    return FindByName(interpolators, name);
}

}  // namespace QRT
