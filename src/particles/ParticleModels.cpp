/*
 * Ties the fields of the particle-effect models to XML attribute names, value kinds and defaults.
 * Each model's Properties() builds one table on its first call and hands out the same table from
 * then on. An entry pairs a key with a member pointer, so one table serves both reading and
 * writing. Enum entries also point at the name tables at the top, which turn attribute texts into
 * enumerator numbers and back. The defaults repeat the member initializers in the header; the two
 * must stay equal, or a freshly constructed model would differ from one loaded from an element
 * without attributes.
 */
#include "particles/ParticleModels.h"

namespace Generated {

using namespace VE;
using QRT::ParticleEnumProperty;

namespace {

// A text's position is its enumerator's number, so this table must keep the order of
// ERendererType. "irrQuad" stands at index 4 and ERendererType::IrrQuad is 4; a text inserted
// before it without a matching enumerator would shift the meaning of each later name in existing
// files.
constexpr const char* kRendererTypeTexts[] = {"glQuad",   "glLine",       "glLineTrail", "glPoint",
                                              "irrQuad",  "irrLine",      "irrPoint",    "sfmlDrawable",
                                              "sfmlQuad", "sfmlLine",     "sfmlPoint"};
// Enum properties keep a pointer to this object rather than a copy, so it has to live as long as
// the property lists; namespace scope gives it that. The quoted type name goes into the XXmlError
// text when a field holds a number outside the table.
constexpr TEnumNames kRendererTypeNames("_RendererType", kRendererTypeTexts);
constexpr const char* kBlendingTexts[] = {"none", "add", "alpha"};
constexpr TEnumNames kBlendingNames("_BlendingMode", kBlendingTexts);
constexpr const char* kEmitterTypeTexts[] = {"normal", "random", "spheric", "static", "straight"};
constexpr TEnumNames kEmitterTypeNames("_EmitterType", kEmitterTypeTexts);
// Same order as EZoneType. The default for zonetype is "point", index 3, so an absent or unknown
// text does not fall back to the first entry.
constexpr const char* kZoneTypeTexts[] = {"aabox", "line", "plane", "point", "ring", "sphere"};
constexpr TEnumNames kZoneTypeNames("_ZoneType", kZoneTypeTexts);
constexpr const char* kModifierTypeTexts[] = {"collision", "destroyer", "linearForce", "group",
                                              "obstacle",  "pointMass", "rotator",     "vortex"};
constexpr TEnumNames kModifierTypeNames("_Type", kModifierTypeTexts);
constexpr const char* kFactorTypeTexts[] = {"none", "linear", "square"};
constexpr TEnumNames kFactorTypeNames("_LinearForce_FactorType", kFactorTypeTexts);
// Same order as EParameterName. The placeholder at index 0 pushes the real parameters up by one,
// so these numbers are not the bit positions of MModel's flags: "red" is 1 here but bit 0 there,
// "textureIndex" is 8 here but bit 7 there.
constexpr const char* kParameterTexts[] = {"error-bad-param", "red",     "green",   "blue",    "alpha", "size",
                                           "mass",            "angle",   "textureIndex", "rotationSpeed",
                                           "custom0",         "custom1", "custom2", "age",     "param", "vel"};
// Two name objects share one text table so that a failed write can tell which enum type was bad;
// the texts and numbers are identical for both.
constexpr TEnumNames kFactorParamNames("_LinearForce_FactorParam", kParameterTexts);
constexpr TEnumNames kAttachedToNames("_AttachedTo", kParameterTexts);
constexpr const char* kDataSourceTexts[] = {"points", "sine", "polynomial"};
constexpr TEnumNames kDataSourceNames("_DataSource", kDataSourceTexts);
// With a single entry that is also the default, whatever text a file holds reads as Life. Writing
// still throws for a field holding another number.
constexpr const char* kInterpolationTypeTexts[] = {"life"};
constexpr TEnumNames kInterpolationTypeNames("_InterpolationType", kInterpolationTypeTexts);

// The zero default applies only when there is no text at all. A text with one number fills just
// the first component: "2" gives (2, 0), not (2, 2).
template <class TModel>
auto ParticleVec2Property(const char* key, irr::core::vector2df TModel::*member) {
    return MakeProperty<QRT::Kind::Vec2>(key, member, irr::core::vector2df(0, 0));
}
// Missing trailing components become 0, so "0;1" reads as (0, 1, 0). The kind's write rule is
// Always, so a zero vector is written too.
template <class TModel>
auto ParticleVec3Property(const char* key, irr::core::vector3df TModel::*member) {
    return MakeProperty<QRT::Kind::Vec3>(key, member, irr::core::vector3df(0, 0, 0));
}
// The default stands in for missing text, not for bad text: camera_fov="abc" reads as 0, not 90.
// As the kind's write rule is WhenNotDefault, a value equal to the default is left out of the
// file, and changing a default here also changes what such existing files mean.
template <class TModel>
auto ParticleFloatProperty(const char* key, float TModel::*member, float def) {
    return MakeProperty<QRT::Kind::Float>(key, member, def);
}
// Takes no default because absent and empty mean the same: an empty list is not written, and
// missing text reads back as an empty list.
template <class TModel>
auto FloatListProperty(const char* key, std::vector<float> TModel::*member) {
    return MakeProperty<QRT::Kind::FloatList>(key, member, {});
}

}  // namespace

const IPropertyList<MGroup>& MGroup::Properties() {
    // A function-local static is built once, even when threads race for the first call, and lives
    // on after the return, so callers may keep the reference.
    static const auto list = MakePropertyList<MGroup>(
        StringProperty("name", &MGroup::name),
        ParticleFloatProperty("friction", &MGroup::friction, 0.0f),
        ParticleVec3Property("gravity", &MGroup::gravity),
        BoolProperty("enableSorting", &MGroup::enableSorting, false),
        BoolProperty("enableDistanceComputation", &MGroup::enableDistanceComputation, false),
        BoolProperty("enableAABBComputing", &MGroup::enableAABBComputing, false),
        IntProperty("capacity", &MGroup::capacity, 2100));
    return list;
}

// The type and blending entries are written even at their defaults, since the enum property has no
// write rule. An unknown type text loads as IrrQuad and would then be saved as "irrQuad".
const IPropertyList<MRenderer>& MRenderer::Properties() {
    static const auto list = MakePropertyList<MRenderer>(
        StringProperty("name", &MRenderer::name),
        StringProperty("texture", &MRenderer::texture),
        BoolProperty("active", &MRenderer::active, true),
        ParticleEnumProperty("type", &MRenderer::type, kRendererTypeNames, ERendererType::IrrQuad),
        ParticleEnumProperty("blending", &MRenderer::blending, kBlendingNames, ERendererBlending::None),
        BoolProperty("alphaTest", &MRenderer::alphaTest, true),
        ParticleFloatProperty("alphaTestThreshold", &MRenderer::alphaTestThreshold, 0.05f),
        BoolProperty("depthTest", &MRenderer::depthTest, false),
        BoolProperty("depthWrite", &MRenderer::depthWrite, false),
        ParticleVec2Property("scale", &MRenderer::scale),
        ParticleVec2Property("irrq_atlasDimensions", &MRenderer::irrq_atlasDimensions));
    return list;
}

// Reading does not check list lengths: "1 0.5" gives two values and "1 2 3" gives three, although
// only one, two or four have a meaning. Nor are the lists compared with the flags, so code that
// changes one has to keep the other in step.
const IPropertyList<MModel>& MModel::Properties() {
    static const auto list = MakePropertyList<MModel>(
        StringProperty("name", &MModel::name),
        IntProperty("enableFlag", &MModel::enableFlag, 0),
        IntProperty("mutableFlag", &MModel::mutableFlag, 0),
        IntProperty("randomFlag", &MModel::randomFlag, 0),
        IntProperty("interpolatedFlag", &MModel::interpolatedFlag, 0),
        BoolProperty("immortal", &MModel::immortal, false),
        ParticleVec2Property("lifeTimeMinMax", &MModel::lifeTimeMinMax),
        FloatListProperty("param_Red", &MModel::param_Red),
        FloatListProperty("param_Green", &MModel::param_Green),
        FloatListProperty("param_Blue", &MModel::param_Blue),
        FloatListProperty("param_Alpha", &MModel::param_Alpha),
        FloatListProperty("param_Size", &MModel::param_Size),
        FloatListProperty("param_Mass", &MModel::param_Mass),
        FloatListProperty("param_Angle", &MModel::param_Angle),
        MakeProperty<QRT::Kind::IntList>("param_TextureIndex", &MModel::param_TextureIndex, {}));
    return list;
}

// force is a minimum and maximum pair, so a lone "5" loads as (5, 0), with the maximum below the
// minimum. A flow of 1 is left out on saving and comes back from the default, while a flow of 0 is
// written.
const IPropertyList<MEmitter>& MEmitter::Properties() {
    static const auto list = MakePropertyList<MEmitter>(
        StringProperty("name", &MEmitter::name),
        ParticleEnumProperty("emitterType", &MEmitter::emitterType, kEmitterTypeNames, EEmitterType::Normal),
        BoolProperty("active", &MEmitter::active, true),
        ParticleVec3Property("direction", &MEmitter::direction),
        ParticleVec2Property("force", &MEmitter::force),
        ParticleFloatProperty("flow", &MEmitter::flow, 1.0f),
        IntProperty("tank", &MEmitter::tank, 1),
        BoolProperty("normInverted", &MEmitter::normInverted, false),
        ParticleVec2Property("sphericAngles", &MEmitter::sphericAngles));
    return list;
}

// sphere_Radius names EWriteRule::Always itself, overriding the Float kind's rule, so a radius of
// 0 still appears in the file.
const IPropertyList<MZone>& MZone::Properties() {
    static const auto list = MakePropertyList<MZone>(
        StringProperty("name", &MZone::name),
        ParticleVec3Property("position", &MZone::position),
        ParticleEnumProperty("zonetype", &MZone::zonetype, kZoneTypeNames, EZoneType::Point),
        ParticleVec3Property("aabox_Dimension", &MZone::aabox_Dimension),
        ParticleVec3Property("line_Bound1", &MZone::line_Bound1),
        ParticleVec3Property("line_Bound2", &MZone::line_Bound2),
        ParticleVec3Property("normal", &MZone::normal),
        ParticleVec2Property("ring_RadiusMinMax", &MZone::ring_RadiusMinMax),
        MakeProperty<QRT::Kind::Float>("sphere_Radius", &MZone::sphere_Radius, 0.0f, EWriteRule::Always));
    return list;
}

// The fields of all modifier types sit in one flat table and are handled whatever type says. A
// vortex therefore also saves linearForce_Force and pointMass_Position, whose kind is written
// always, while untouched floats of other types stay out. An unset linearForce_FactorParam is a
// regular table entry and saves as "error-bad-param" instead of throwing.
const IPropertyList<MModifier>& MModifier::Properties() {
    static const auto list = MakePropertyList<MModifier>(
        StringProperty("name", &MModifier::name),
        BoolProperty("active", &MModifier::active, true),
        BoolProperty("localToSystem", &MModifier::localToSystem, true),
        IntProperty("trigger", &MModifier::trigger, 1),
        ParticleEnumProperty("type", &MModifier::type, kModifierTypeNames, EModifierType::Destroyer),
        ParticleFloatProperty("collision_Scale", &MModifier::collision_Scale, 1.0f),
        ParticleFloatProperty("collision_Elasticity", &MModifier::collision_Elasticity, 1.0f),
        ParticleVec3Property("linearForce_Force", &MModifier::linearForce_Force),
        ParticleEnumProperty("linearForce_FactorType", &MModifier::linearForce_FactorType, kFactorTypeNames,
                     EForceFactorType::None),
        ParticleEnumProperty("linearForce_FactorParam", &MModifier::linearForce_FactorParam, kFactorParamNames,
                     EParameterName::ErrorBadParam),
        ParticleFloatProperty("obstacle_Bouncing", &MModifier::obstacle_Bouncing, 1.0f),
        ParticleFloatProperty("obstacle_Friction", &MModifier::obstacle_Friction, 1.0f),
        ParticleVec3Property("pointMass_Position", &MModifier::pointMass_Position),
        ParticleFloatProperty("pointMass_Mass", &MModifier::pointMass_Mass, 0.0f),
        ParticleFloatProperty("pointMass_MinDistance", &MModifier::pointMass_MinDistance, 0.0f),
        ParticleVec3Property("vortex_Position", &MModifier::vortex_Position),
        ParticleVec3Property("vortex_Direction", &MModifier::vortex_Direction),
        ParticleFloatProperty("vortex_RotationSpeed", &MModifier::vortex_RotationSpeed, 1.0f),
        BoolProperty("vortex_RotationSpeed_Angular", &MModifier::vortex_RotationSpeed_Angular, true),
        ParticleFloatProperty("vortex_AttractionSpeed", &MModifier::vortex_AttractionSpeed, 0.0f),
        BoolProperty("vortex_AttractionSpeed_Linear", &MModifier::vortex_AttractionSpeed_Linear, true),
        ParticleFloatProperty("vortex_EyeRadius", &MModifier::vortex_EyeRadius, 0.0f),
        BoolProperty("vortex_EnableKilling", &MModifier::vortex_EnableKilling, true));
    return list;
}

// The sine, polynomial and point fields are read side by side, independent of dataSource. graph
// splits at blanks first and at semicolons second: "0;0.5 1;2" gives the points (0, 0.5) and (1,
// 2), so a blank after a semicolon would break one point into two.
const IPropertyList<MInterpolator>& MInterpolator::Properties() {
    static const auto list = MakePropertyList<MInterpolator>(
        StringProperty("name", &MInterpolator::name),
        ParticleEnumProperty("attachedTo", &MInterpolator::attachedTo, kAttachedToNames, EParameterName::ErrorBadParam),
        ParticleEnumProperty("dataSource", &MInterpolator::dataSource, kDataSourceNames, EDataSource::Points),
        ParticleEnumProperty("ipl_type", &MInterpolator::ipl_type, kInterpolationTypeNames, EInterpolationType::Life),
        BoolProperty("loopingEnabled", &MInterpolator::loopingEnabled, false),
        MakeProperty<QRT::Kind::PointList>("graph", &MInterpolator::graph, {}),
        ParticleFloatProperty("scaleXVariation", &MInterpolator::scaleXVariation, 0.0f),
        ParticleFloatProperty("offsetXVariation", &MInterpolator::offsetXVariation, 0.0f),
        ParticleFloatProperty("sin_Period", &MInterpolator::sin_Period, 0.0f),
        ParticleVec2Property("sin_Amplitude", &MInterpolator::sin_Amplitude),
        ParticleVec2Property("sin_Offset", &MInterpolator::sin_Offset),
        ParticleFloatProperty("sin_StartX", &MInterpolator::sin_StartX, 0.0f),
        IntProperty("sin_Length", &MInterpolator::sin_Length, 0),
        IntProperty("sin_NbSamples", &MInterpolator::sin_NbSamples, 0),
        ParticleFloatProperty("poly_Constant", &MInterpolator::poly_Constant, 0.0f),
        ParticleFloatProperty("poly_Linear", &MInterpolator::poly_Linear, 0.0f),
        ParticleFloatProperty("poly_Quadratic", &MInterpolator::poly_Quadratic, 0.0f),
        ParticleFloatProperty("poly_Cubic", &MInterpolator::poly_Cubic, 0.0f),
        ParticleFloatProperty("poly_StartX", &MInterpolator::poly_StartX, 0.0f),
        ParticleFloatProperty("poly_EndX", &MInterpolator::poly_EndX, 0.0f),
        IntProperty("poly_NbSamples", &MInterpolator::poly_NbSamples, 0));
    return list;
}

// Unlike the other models here this one has no name entry. window_size reads as a pair of
// integers, so "800;600" gives 800 and 600, while "800" alone leaves the height at 0.
const IPropertyList<MPreviewPreferences>& MPreviewPreferences::Properties() {
    static const auto list = MakePropertyList<MPreviewPreferences>(
        ParticleVec3Property("camera_pos", &MPreviewPreferences::camera_pos),
        ParticleVec3Property("camera_target", &MPreviewPreferences::camera_target),
        ParticleFloatProperty("camera_fov", &MPreviewPreferences::camera_fov, 90.0f),
        ParticleVec2Property("camera_zlimits", &MPreviewPreferences::camera_zlimits),
        MakeProperty<QRT::Kind::IntPair>("window_size", &MPreviewPreferences::window_size, TIntPair(0, 0)),
        BoolProperty("ortho", &MPreviewPreferences::ortho, true),
        StringProperty("background", &MPreviewPreferences::background));
    return list;
}

}  // namespace Generated
