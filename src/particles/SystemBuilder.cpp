// Making particle-layer objects from the data of a loaded effect file.

#include "particles/SparkLoader.h"
#include "resources/ResourcePath.h"

#include <vector>

namespace QRT {

using Generated::EDataSource;
using Generated::EEmitterType;
using Generated::EModifierType;
using Generated::EParameterName;
using Generated::ERendererBlending;
using Generated::ERendererType;
using Generated::EZoneType;

namespace {

// "*": every name of the map in order; else the non-empty names between ";".
template <class TData>
std::vector<std::string> SelectNames(const std::string& selection, const TDataMap<TData>& map) {
    std::vector<std::string> names;
    // Only the exact text "*" selects everything; "*;a" is split like any other list and gives the
    // names "*" and "a".
    if (selection == "*") {
        for (const auto& entry : map) names.push_back(entry.first);
        return names;
    }
    size_t start = 0;
    // Takes one piece per pass. For "a;;b;" the pieces start at 0, 2 and 3: "a" is kept, the empty
    // piece at 2 is dropped, "b" is kept, and start becomes 5, the size, which ends the loop.
    while (start < selection.size()) {
        size_t end = selection.find(';', start);
        // The last name needs no ";" after it: its end is the end of the text, and start then
        // lands one past the size.
        if (end == std::string::npos) end = selection.size();
        if (end > start) names.push_back(selection.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// The file's parameter names onto the layer's parameters; names the layer has no parameter
// for drive red.
SPK::EParam ToModelParam(EParameterName name) {
    const int32_t value = int32_t(name);
    // The subtraction turns the file's Red into the layer's parameter 0, so both enums must list
    // the parameters from Red to Custom2 in the same order.
    if (value >= int32_t(EParameterName::Red) && value <= int32_t(EParameterName::Custom2))
        return SPK::EParam(value - int32_t(EParameterName::Red));
    return SPK::EParam::Red;
}

SPK::IRR::EBlendingMode ToBlending(ERendererBlending blending) {
    switch (blending) {
    case ERendererBlending::Add:
        return SPK::IRR::EBlendingMode::Add;
    case ERendererBlending::Alpha:
        return SPK::IRR::EBlendingMode::Alpha;
    // Every other blending of the file is drawn without blending.
    default:
        return SPK::IRR::EBlendingMode::None;
    }
}

// The length of the list picks the SetParam overload: one value is a constant, two are either
// start and end or minimum and maximum, depending on the model's flags, and four are a start range
// followed by an end range. With any other length the parameter keeps the default values the
// model's constructor gave it.
void SetParamValues(SPK::Model& model, SPK::EParam param, const std::vector<float>& values) {
    switch (values.size()) {
    case 1:
        model.SetParam(param, values[0]);
        break;
    case 2:
        model.SetParam(param, values[0], values[1]);
        break;
    case 4:
        model.SetParam(param, values[0], values[1], values[2], values[3]);
        break;
    default:
        break;
    }
}

}  // namespace

// Makes a new model on each call, so curves attached to one model do not show up in another made
// from the same data. The flags go to the constructor first because SetParam with two values reads
// the mutable flag.
std::shared_ptr<SPK::Model> CModelData::CreateModel() const {
    auto model = std::make_shared<SPK::Model>(uint32_t(enableFlag), uint32_t(mutableFlag), uint32_t(randomFlag),
                                              uint32_t(interpolatedFlag));
    // Copied into floats so that this list fits the table of pointers below; the copy has to
    // outlive the loop that reads it.
    const std::vector<float> textureIndices(param_TextureIndex.begin(), param_TextureIndex.end());
    // The order must be that of SPK::EParam, because one index serves as flag bit, table position
    // and parameter.
    const std::vector<float>* lists[] = {&param_Red,  &param_Green, &param_Blue,  &param_Alpha,
                                         &param_Size, &param_Mass,  &param_Angle, &textureIndices};
    // Bit i of the flag enables parameter i. With a flag of 9, bits 0 and 3 are set, so only the
    // lists at positions 0 and 3, red and alpha, are applied.
    for (int i = 0; i < 8; ++i)
        if (enableFlag & (1 << i)) SetParamValues(*model, SPK::EParam(i), *lists[i]);
    model->SetLifeTime(lifeTimeMinMax.X, lifeTimeMinMax.Y);
    model->SetImmortal(immortal);
    return model;
}

// Makes a new zone on each call, so an emitter and a modifier that use the same zone data get
// separate objects. The type decides which fields of the data are read; Line, for one, takes its
// two bounds and ignores the position.
std::shared_ptr<SPK::Zone> CGroupData::CreateZone(const std::string& name) const {
    const CZoneData* data = FindZone(name);
    if (!data) return nullptr;
    switch (data->zonetype) {
    case EZoneType::AABox:
        return std::make_shared<SPK::AABox>(data->position, data->aabox_Dimension);
    case EZoneType::Line:
        return std::make_shared<SPK::Line>(data->line_Bound1, data->line_Bound2);
    case EZoneType::Plane:
        return std::make_shared<SPK::Plane>(data->position, data->normal);
    case EZoneType::Point:
        return std::make_shared<SPK::Point>(data->position);
    case EZoneType::Ring:
        return std::make_shared<SPK::Ring>(data->position, data->normal, data->ring_RadiusMinMax.X,
                                           data->ring_RadiusMinMax.Y);
    case EZoneType::Sphere:
        return std::make_shared<SPK::Sphere>(data->position, data->sphere_Radius);
    }
    // Reached when the stored type is none of the values handled above; callers treat the null
    // like a zone that was not found.
    return nullptr;
}

// Null means the emitter cannot be made, because its data, its zone or a known type is lacking;
// Group::AddEmitter ignores such a null.
std::shared_ptr<SPK::Emitter> CGroupData::CreateEmitter(const std::string& name) const {
    const CEmitterData* data = FindEmitter(name);
    if (!data) return nullptr;
    // An emitter is tied to its zone by name: the zone must carry the emitter's own name. Without
    // one no emitter is made, although Emitter itself could work without a zone.
    std::shared_ptr<SPK::Zone> zone = CreateZone(data->name);
    if (!zone) return nullptr;
    std::shared_ptr<SPK::Emitter> emitter;
    switch (data->emitterType) {
    case EEmitterType::Normal:
        emitter = std::make_shared<SPK::NormalEmitter>(data->normInverted);
        break;
    case EEmitterType::Spheric:
        emitter = std::make_shared<SPK::SphericEmitter>(data->direction, data->sphericAngles.X, data->sphericAngles.Y);
        break;
    case EEmitterType::Straight:
        emitter = std::make_shared<SPK::StraightEmitter>(data->direction);
        break;
    default:
        return nullptr;
    }
    // The settings shared by all kinds are applied once here, after the switch has made the right
    // type.
    emitter->SetZone(std::move(zone));
    emitter->SetFlow(data->flow);
    emitter->SetForce(data->force.X, data->force.Y);
    // A tank of 0 in the file leaves the emitter at its default, the unlimited tank. Passing the 0
    // on would make TakeEmissionCount return 0 from the first step.
    if (data->tank != 0) emitter->SetTank(data->tank);
    emitter->SetActive(data->active);
    return emitter;
}

// Follows the same pattern as CreateEmitter: the zone is found under the modifier's own name, and
// a missing zone or an unhandled type gives null, which Group::AddModifier ignores.
std::shared_ptr<SPK::Modifier> CGroupData::CreateModifier(const std::string& name) const {
    const CModifierData* data = FindModifier(name);
    if (!data) return nullptr;
    std::shared_ptr<SPK::Zone> zone = CreateZone(data->name);
    if (!zone) return nullptr;
    std::shared_ptr<SPK::Modifier> modifier;
    switch (data->type) {
    case EModifierType::Destroyer:
        modifier = std::make_shared<SPK::Destroyer>();
        break;
    case EModifierType::Obstacle: {
        // Held by its own type until its special settings are made, as the base pointer does not
        // offer them.
        auto obstacle = std::make_shared<SPK::Obstacle>();
        obstacle->SetBouncingRatio(data->obstacle_Bouncing);
        obstacle->SetFriction(data->obstacle_Friction);
        modifier = obstacle;
        break;
    }
    case EModifierType::PointMass: {
        auto pointMass = std::make_shared<SPK::PointMass>();
        pointMass->SetMass(data->pointMass_Mass);
        pointMass->SetMinDistance(data->pointMass_MinDistance);
        pointMass->SetPosition(data->pointMass_Position);
        modifier = pointMass;
        break;
    }
    case EModifierType::Vortex: {
        // The constructor needs values, but these are only placeholders: the setters below replace
        // them with the file's position, direction and speeds.
        auto vortex = std::make_shared<SPK::Vortex>(SPK::Vector3D(0, 0, 0), SPK::Vector3D(0, 1, 0), 1.0f, 0.0f);
        vortex->SetAttractionSpeed(data->vortex_AttractionSpeed, data->vortex_AttractionSpeed_Linear);
        vortex->SetDirection(data->vortex_Direction);
        vortex->EnableParticleKilling(data->vortex_EnableKilling);
        vortex->SetEyeRadius(data->vortex_EyeRadius);
        vortex->SetPosition(data->vortex_Position);
        vortex->SetRotationSpeed(data->vortex_RotationSpeed, data->vortex_RotationSpeed_Angular);
        modifier = vortex;
        break;
    }
    default:
        return nullptr;
    }
    modifier->SetTrigger(data->trigger);
    modifier->SetActive(data->active);
    modifier->SetZone(std::move(zone));
    return modifier;
}

// Fills a curve that the model already owns, so the returned pointer must not be deleted or used
// after the model is gone. Two interpolators attached to one parameter add their entries to the
// same curve, and the later one decides the looping.
SPK::Interpolator* CGroupData::AttachInterpolator(const std::string& name, SPK::Model& model) const {
    const CInterpolatorData* data = FindInterpolator(name);
    if (!data) return nullptr;
    // A model has curves only for parameters that are both enabled and interpolated, so data
    // attached to another parameter has no effect.
    SPK::Interpolator* curve = model.GetInterpolator(ToModelParam(data->attachedTo));
    if (!curve) return nullptr;
    curve->SetLooping(data->loopingEnabled);
    if (data->dataSource == EDataSource::Points) {
        // Using the same Y for both ends of the entry makes the curve equal for all particles: the
        // blend between y0 and y1 then changes nothing.
        for (const irr::core::vector2df& point : data->graph) curve->AddEntry(point.X, point.Y, point.Y);
    } else if (data->dataSource == EDataSource::Sine) {
        curve->GenerateSinCurve(data->sin_Period, data->sin_Amplitude.X, data->sin_Amplitude.Y, data->sin_Offset.X,
                                data->sin_Offset.Y, data->sin_StartX, data->sin_Length, data->sin_NbSamples);
    }
    return curve;
}

std::shared_ptr<SPK::IRR::IRRQuadRenderer> CGroupData::CreateRenderer(const std::string& name,
                                                                      irr::IrrlichtDevice* device) const {
    const CRendererData* data = FindRenderer(name);
    // Only the quad type has a renderer here; for another type the group gets null and draws
    // nothing.
    if (!data || data->type != ERendererType::IrrQuad) return nullptr;
    auto renderer = std::make_shared<SPK::IRR::IRRQuadRenderer>(device, 1.0f, 1.0f);
    // The driver reads the picture through its own file access, below the base folder.
    irr::video::IVideoDriver* driver = device ? device->getVideoDriver() : nullptr;
    // When one of these conditions fails the renderer is still made, only without a texture being
    // set.
    if (driver && !data->texture.empty() &&
        VE::Internal::StaysInsideBaseFolder(VE::Internal::NormaliseResourcePath(data->texture)))
        renderer->SetTexture(driver->getTexture(data->texture.c_str()));
    renderer->SetScale(data->scale.X, data->scale.Y);
    renderer->SetBlending(ToBlending(data->blending));
    renderer->EnableRenderingHint(SPK::IRR::ERenderingHint::DepthWrite, data->depthWrite);
    renderer->EnableRenderingHint(SPK::IRR::ERenderingHint::DepthTest, data->depthTest);
    renderer->EnableRenderingHint(SPK::IRR::ERenderingHint::AlphaTest, data->alphaTest);
    renderer->SetAlphaTestThreshold(data->alphaTestThreshold);
    return renderer;
}

std::shared_ptr<SPK::Group> CSparkLoader::CreateGroup(const std::string& groupName, const std::string& modelName,
                                                      const std::string& rendererName, const std::string& emitters,
                                                      const std::string& modifiers,
                                                      const std::string& interpolators,
                                                      irr::IrrlichtDevice* device) const {
    const CGroupData* data = FindGroup(groupName);
    if (!data) return nullptr;
    const CModelData* modelData = data->FindModel(modelName);
    if (!modelData) return nullptr;
    std::shared_ptr<SPK::Model> model = modelData->CreateModel();
    // The model is passed as a copy of the shared pointer, because the interpolators below still
    // need it.
    auto group = std::make_shared<SPK::Group>(model, data->capacity);
    group->SetGravity(data->gravity);
    group->EnableSorting(data->enableSorting);
    // Each selected name makes a new emitter, so the group's check for duplicates does not drop a
    // name that is listed twice.
    for (const std::string& name : SelectNames(emitters, data->emitters)) group->AddEmitter(data->CreateEmitter(name));
    for (const std::string& name : SelectNames(modifiers, data->modifiers))
        group->AddModifier(data->CreateModifier(name));
    // The group's constructor has already stored pointers to the model's curves. Filling them
    // afterwards still works because AttachInterpolator changes those same curve objects and does
    // not replace them.
    for (const std::string& name : SelectNames(interpolators, data->interpolators))
        data->AttachInterpolator(name, *model);
    group->SetRenderer(data->CreateRenderer(rendererName, device));
    return group;
}

}  // namespace QRT
