// The particle-effect file's tables row by row: every property of every model with its
// type, default and writing, every value name of every enumeration, and the reading rule of
// every value type.

#include "particles/ParticleTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <type_traits>

using namespace Generated;

namespace {

// A value as the rows show it: numbers as "%g" writes them, vectors joined by ";", lists in
// brackets joined by blanks, bools as true / false, enums as their numbers.
std::string Show(float value) {
    // 32 bytes are enough for the longest result of "%g", which has at most six significant
    // digits, a sign, a point and an exponent, as in "-1.23457e+38".
    char text[32];
    // Six significant digits hide the rounding of float, so 0.05f shows as "0.05" and can be
    // compared as text. The price is that 1234567 shows as "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}
std::string Show(int32_t value) { return std::to_string(value); }
// Without this overload a bool would be promoted to int and show as "1" or "0". A plain character
// pointer would also land here, since its conversion to bool ranks before the one to std::string,
// so text must arrive as std::string.
std::string Show(bool value) { return value ? "true" : "false"; }
std::string Show(const std::string& value) { return value; }
std::string Show(const irr::core::vector2df& v) { return Show(v.X) + ";" + Show(v.Y); }
std::string Show(const irr::core::vector3df& v) { return Show(v.X) + ";" + Show(v.Y) + ";" + Show(v.Z); }
std::string Show(const VE::TIntPair& v) { return Show(v.Width) + ";" + Show(v.Height); }
// Stands after the overloads for single values because the call inside finds those for built-in
// types such as float only if they are declared above it.
template <class T>
std::string Show(const std::vector<T>& values) {
    std::string text = "[";
    // The text holds just the opening bracket before the first element, so the size test puts a
    // blank before each later element and none before the first: 0.5 and 1 give "[0.5 1]". An
    // empty list stays "[]", which differs from an empty string.
    for (const T& value : values) text += (text.size() > 1 ? " " : "") + Show(value);
    return text + "]";
}
// The condition takes this overload out of the running for types that are not enumerations, so
// they cannot be cast to a number by accident.
template <class TEnum, class = std::enable_if_t<std::is_enum_v<TEnum>>>
std::string Show(TEnum value) {
    return std::to_string(int32_t(value));
}

// One property of one model read from an element made of the given attributes and
// children: the field as shown, and what the model's Save writes for the property (none when
// it writes nothing).
struct TRead {
    // The field after Load in the form of Show, which is not always the form of the file: an
    // enumeration is a number here and a name there.
    std::string value;
    // Kept apart from an empty text: no value means that Save made no such attribute, while an
    // empty string would mean an attribute with nothing in it.
    std::optional<std::string> written;
};

// Hides the model type and the field type behind one function signature, so that rows about a
// float of one model and a list of another can stand in the same array.
struct TField {
    const char* element;
    std::function<TRead(pugi::xml_node element, const char* property)> read;
};

// Chosen at compile time from the model type. The last branch takes whatever is not named above
// it, here MPreviewPreferences, so a new model needs a branch of its own to get its own tag.
template <class TModel>
constexpr const char* ElementOf() {
    if constexpr (std::is_same_v<TModel, MGroup>) return "Group";
    else if constexpr (std::is_same_v<TModel, MRenderer>) return "Renderer";
    else if constexpr (std::is_same_v<TModel, MModel>) return "Model";
    else if constexpr (std::is_same_v<TModel, MEmitter>) return "Emitter";
    else if constexpr (std::is_same_v<TModel, MZone>) return "Zone";
    else if constexpr (std::is_same_v<TModel, MModifier>) return "Modifier";
    else if constexpr (std::is_same_v<TModel, MInterpolator>) return "Interpolator";
    else return "Preview";
}

// Both template arguments follow from the member pointer: Field(&MGroup::gravity) alone settles
// the tag "Group", the model to load and save, and the Show overload for the field. The lambda
// copies the pointer, so the result can outlive the call.
template <class TModel, class T>
TField Field(T TModel::*member) {
    return {ElementOf<TModel>(), [member](pugi::xml_node element, const char* property) {
                // A fresh model for each read, so no value from an earlier row can pass for a
                // default or for a value just read.
                TModel model;
                model.Load(element);
                pugi::xml_document out;
                // Save writes into an empty element of a second document. An attribute found there
                // must therefore come from Save and cannot be left over from the input.
                pugi::xml_node saved = out.append_child("Out");
                model.Save(saved);
                // For a name that is not there pugixml returns an empty handle, which tests as
                // false below and becomes "nothing written".
                const pugi::xml_attribute attribute = saved.attribute(property);
                // The attribute's text belongs to the local document and goes away with it on
                // return, so it is copied into a std::string here.
                return TRead{Show(model.*member),
                             attribute ? std::optional<std::string>(attribute.value()) : std::nullopt};
            }};
}

// The loader's parse options, as the file is read.
TRead ReadElement(const TField& field, const char* property, const std::string& attributes,
                  const std::string& children = "") {
    // Attributes and children go in as raw XML without escaping, so the rows must supply
    // well-formed text. For the friction sample the result is <Group friction="1234567"></Group>;
    // with no attributes and no children it is <Group ></Group>, which is still valid.
    const std::string text = std::string("<") + field.element + " " + attributes + ">" + children + "</" +
                             field.element + ">";
    pugi::xml_document document;
    // The flag parse_wnorm_attribute trims attribute values and folds inner white space into
    // single blanks, while element text keeps its own white space. Cases about leading blanks,
    // tabs or line ends therefore have to go through an "Attr" child. Text made of nothing but
    // white space is dropped by the parser, because parse_ws_pcdata is not among the flags;
    // Vector_Blank covers that case.
    document.load_string(text.c_str(), pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                           pugi::parse_wnorm_attribute);
    // The text starts with the element's own tag, so the first child of the document is the
    // element itself.
    return field.read(document.first_child(), property);
}

// Gives both sides of a comparison one printable form. The quotes keep an attribute with an empty
// value, shown as two quotes, apart from a missing one, shown as the bare word nothing.
std::string Quoted(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "nothing"; }

// A row of a model's table: absent, the property takes its default and Save writes
// `defaultWritten` (null: nothing); given `sample`, as an attribute or as an "Attr" child,
// it reads `sampleValue` and Save writes `sampleWritten`.
struct TPropertyRow {
    const char* name;
    TField field;
    // Used twice: as the name in the input, whether attribute or "Attr" id, and as the attribute
    // looked up in what Save wrote. Reading and writing are thereby held to the same spelling.
    const char* property;
    const char* defaultValue;
    // Written in the form of the file, so an enumeration stands here by name: Renderer_type has
    // the default value "4" and the written default "irrQuad".
    const char* defaultWritten;
    // Placed unescaped both between the quotes of an attribute and inside an element, so it must
    // hold no quotes, ampersands or angle brackets. It must also read the same with and without
    // white space normalisation, which rules out blanks at the ends and double blanks.
    const char* sample;
    // In the form of Show: "true" for a bool, the number for an enumeration, brackets around a
    // list.
    const char* sampleValue;
    // In the form of the file, and never null, since the test builds a string from it. It can
    // differ from the sample: "on" is read as true and written back as "True", and "1234567" is
    // written with six significant digits as "1.23457e+06".
    const char* sampleWritten;
};

// Each test gets one row through GetParam, so a failure points at a single property.
class ParticleModelTable : public ::testing::TestWithParam<TPropertyRow> {};

// Defaults that Save leaves out.
constexpr const char* kNone = nullptr;

// Names, bools, lists and plain numbers are left out by Save at their default, with
// Zone_sphere_Radius as the one number that is written; vectors, pairs and enumerations are
// written even then. Each sample differs from its default, so a property that is ignored on
// reading shows up as a failure. The exception is Interpolator_ipl_type, whose enumeration has
// "life" as its single name in the table further down. The bool samples vary their spelling on
// purpose of coverage: "on", "yes", "y" and "1" are true, while "no", "off", "FALSE" and "nope"
// are false.
const TPropertyRow kPropertyRows[] = {
    {"Group_name", Field(&MGroup::name), "name", "", kNone, "fire", "fire", "fire"},
    {"Group_friction", Field(&MGroup::friction), "friction", "0", kNone, "1234567", "1.23457e+06", "1.23457e+06"},
    {"Group_gravity", Field(&MGroup::gravity), "gravity", "0;0;0", "0;0;0", "1;2;3", "1;2;3", "1;2;3"},
    {"Group_enableSorting", Field(&MGroup::enableSorting), "enableSorting", "false", kNone, "True", "true", "True"},
    {"Group_enableDistanceComputation", Field(&MGroup::enableDistanceComputation), "enableDistanceComputation",
     "false", kNone, "true", "true", "True"},
    {"Group_enableAABBComputing", Field(&MGroup::enableAABBComputing), "enableAABBComputing", "false", kNone, "on",
     "true", "True"},
    {"Group_capacity", Field(&MGroup::capacity), "capacity", "2100", kNone, "300", "300", "300"},

    {"Renderer_name", Field(&MRenderer::name), "name", "", kNone, "r", "r", "r"},
    {"Renderer_texture", Field(&MRenderer::texture), "texture", "", kNone, "Spark.png", "Spark.png", "Spark.png"},
    {"Renderer_active", Field(&MRenderer::active), "active", "true", kNone, "False", "false", "False"},
    {"Renderer_type", Field(&MRenderer::type), "type", "4", "irrQuad", "glPoint", "3", "glPoint"},
    {"Renderer_blending", Field(&MRenderer::blending), "blending", "0", "none", "alpha", "2", "alpha"},
    {"Renderer_alphaTest", Field(&MRenderer::alphaTest), "alphaTest", "true", kNone, "no", "false", "False"},
    {"Renderer_alphaTestThreshold", Field(&MRenderer::alphaTestThreshold), "alphaTestThreshold", "0.05", kNone,
     "0.25", "0.25", "0.25"},
    {"Renderer_depthTest", Field(&MRenderer::depthTest), "depthTest", "false", kNone, "1", "true", "True"},
    {"Renderer_depthWrite", Field(&MRenderer::depthWrite), "depthWrite", "false", kNone, "yes", "true", "True"},
    {"Renderer_scale", Field(&MRenderer::scale), "scale", "0;0", "0;0", "8;4", "8;4", "8;4"},
    {"Renderer_irrq_atlasDimensions", Field(&MRenderer::irrq_atlasDimensions), "irrq_atlasDimensions", "0;0", "0;0",
     "2;3", "2;3", "2;3"},

    {"Model_name", Field(&MModel::name), "name", "", kNone, "m", "m", "m"},
    {"Model_enableFlag", Field(&MModel::enableFlag), "enableFlag", "0", kNone, "31", "31", "31"},
    {"Model_mutableFlag", Field(&MModel::mutableFlag), "mutableFlag", "0", kNone, "8", "8", "8"},
    {"Model_randomFlag", Field(&MModel::randomFlag), "randomFlag", "0", kNone, "16", "16", "16"},
    {"Model_interpolatedFlag", Field(&MModel::interpolatedFlag), "interpolatedFlag", "0", kNone, "-1", "-1", "-1"},
    {"Model_immortal", Field(&MModel::immortal), "immortal", "false", kNone, "y", "true", "True"},
    {"Model_lifeTimeMinMax", Field(&MModel::lifeTimeMinMax), "lifeTimeMinMax", "0;0", "0;0", "1;2.5", "1;2.5",
     "1;2.5"},
    {"Model_param_Red", Field(&MModel::param_Red), "param_Red", "[]", kNone, "0.5", "[0.5]", "0.5"},
    {"Model_param_Green", Field(&MModel::param_Green), "param_Green", "[]", kNone, "0 1", "[0 1]", "0 1"},
    {"Model_param_Blue", Field(&MModel::param_Blue), "param_Blue", "[]", kNone, "0.1 0.2 0.3 0.4", "[0.1 0.2 0.3 0.4]",
     "0.1 0.2 0.3 0.4"},
    {"Model_param_Alpha", Field(&MModel::param_Alpha), "param_Alpha", "[]", kNone, "1 0 1", "[1 0 1]", "1 0 1"},
    {"Model_param_Size", Field(&MModel::param_Size), "param_Size", "[]", kNone, "2 4", "[2 4]", "2 4"},
    {"Model_param_Mass", Field(&MModel::param_Mass), "param_Mass", "[]", kNone, "3", "[3]", "3"},
    {"Model_param_Angle", Field(&MModel::param_Angle), "param_Angle", "[]", kNone, "-1.5 1.5", "[-1.5 1.5]",
     "-1.5 1.5"},
    {"Model_param_TextureIndex", Field(&MModel::param_TextureIndex), "param_TextureIndex", "[]", kNone, "2 3",
     "[2 3]", "2 3"},

    {"Emitter_name", Field(&MEmitter::name), "name", "", kNone, "e", "e", "e"},
    {"Emitter_emitterType", Field(&MEmitter::emitterType), "emitterType", "0", "normal", "straight", "4",
     "straight"},
    {"Emitter_active", Field(&MEmitter::active), "active", "true", kNone, "false", "false", "False"},
    {"Emitter_direction", Field(&MEmitter::direction), "direction", "0;0;0", "0;0;0", "0;-1;0", "0;-1;0", "0;-1;0"},
    {"Emitter_force", Field(&MEmitter::force), "force", "0;0", "0;0", "20;40", "20;40", "20;40"},
    {"Emitter_flow", Field(&MEmitter::flow), "flow", "1", kNone, "100", "100", "100"},
    {"Emitter_tank", Field(&MEmitter::tank), "tank", "1", kNone, "-1", "-1", "-1"},
    {"Emitter_normInverted", Field(&MEmitter::normInverted), "normInverted", "false", kNone, "True", "true", "True"},
    {"Emitter_sphericAngles", Field(&MEmitter::sphericAngles), "sphericAngles", "0;0", "0;0", "0;1.5", "0;1.5",
     "0;1.5"},

    {"Zone_name", Field(&MZone::name), "name", "", kNone, "z", "z", "z"},
    {"Zone_position", Field(&MZone::position), "position", "0;0;0", "0;0;0", "5;6;7", "5;6;7", "5;6;7"},
    {"Zone_zonetype", Field(&MZone::zonetype), "zonetype", "3", "point", "ring", "4", "ring"},
    {"Zone_aabox_Dimension", Field(&MZone::aabox_Dimension), "aabox_Dimension", "0;0;0", "0;0;0", "4;5;6", "4;5;6",
     "4;5;6"},
    {"Zone_line_Bound1", Field(&MZone::line_Bound1), "line_Bound1", "0;0;0", "0;0;0", "-50;0;0", "-50;0;0",
     "-50;0;0"},
    {"Zone_line_Bound2", Field(&MZone::line_Bound2), "line_Bound2", "0;0;0", "0;0;0", "50;0;0", "50;0;0", "50;0;0"},
    {"Zone_normal", Field(&MZone::normal), "normal", "0;0;0", "0;0;0", "0;0;1", "0;0;1", "0;0;1"},
    {"Zone_ring_RadiusMinMax", Field(&MZone::ring_RadiusMinMax), "ring_RadiusMinMax", "0;0", "0;0", "2;4", "2;4",
     "2;4"},
    {"Zone_sphere_Radius", Field(&MZone::sphere_Radius), "sphere_Radius", "0", "0", "12", "12", "12"},

    {"Modifier_name", Field(&MModifier::name), "name", "", kNone, "m", "m", "m"},
    {"Modifier_active", Field(&MModifier::active), "active", "true", kNone, "off", "false", "False"},
    {"Modifier_localToSystem", Field(&MModifier::localToSystem), "localToSystem", "true", kNone, "False", "false",
     "False"},
    {"Modifier_trigger", Field(&MModifier::trigger), "trigger", "1", kNone, "8", "8", "8"},
    {"Modifier_type", Field(&MModifier::type), "type", "1", "destroyer", "vortex", "7", "vortex"},
    {"Modifier_collision_Scale", Field(&MModifier::collision_Scale), "collision_Scale", "1", kNone, "2", "2", "2"},
    {"Modifier_collision_Elasticity", Field(&MModifier::collision_Elasticity), "collision_Elasticity", "1", kNone,
     "0.5", "0.5", "0.5"},
    {"Modifier_linearForce_Force", Field(&MModifier::linearForce_Force), "linearForce_Force", "0;0;0", "0;0;0",
     "0;9.8;0", "0;9.8;0", "0;9.8;0"},
    {"Modifier_linearForce_FactorType", Field(&MModifier::linearForce_FactorType), "linearForce_FactorType", "0",
     "none", "square", "2", "square"},
    {"Modifier_linearForce_FactorParam", Field(&MModifier::linearForce_FactorParam), "linearForce_FactorParam", "0",
     "error-bad-param", "vel", "15", "vel"},
    {"Modifier_obstacle_Bouncing", Field(&MModifier::obstacle_Bouncing), "obstacle_Bouncing", "1", kNone, "0.5",
     "0.5", "0.5"},
    {"Modifier_obstacle_Friction", Field(&MModifier::obstacle_Friction), "obstacle_Friction", "1", kNone, "0.9",
     "0.9", "0.9"},
    {"Modifier_pointMass_Position", Field(&MModifier::pointMass_Position), "pointMass_Position", "0;0;0", "0;0;0",
     "0;-50;0", "0;-50;0", "0;-50;0"},
    {"Modifier_pointMass_Mass", Field(&MModifier::pointMass_Mass), "pointMass_Mass", "0", kNone, "30", "30", "30"},
    {"Modifier_pointMass_MinDistance", Field(&MModifier::pointMass_MinDistance), "pointMass_MinDistance", "0", kNone,
     "0.05", "0.05", "0.05"},
    {"Modifier_vortex_Position", Field(&MModifier::vortex_Position), "vortex_Position", "0;0;0", "0;0;0", "9;8;7",
     "9;8;7", "9;8;7"},
    {"Modifier_vortex_Direction", Field(&MModifier::vortex_Direction), "vortex_Direction", "0;0;0", "0;0;0",
     "0;0;1", "0;0;1", "0;0;1"},
    {"Modifier_vortex_RotationSpeed", Field(&MModifier::vortex_RotationSpeed), "vortex_RotationSpeed", "1", kNone,
     "3", "3", "3"},
    {"Modifier_vortex_RotationSpeed_Angular", Field(&MModifier::vortex_RotationSpeed_Angular),
     "vortex_RotationSpeed_Angular", "true", kNone, "0", "false", "False"},
    {"Modifier_vortex_AttractionSpeed", Field(&MModifier::vortex_AttractionSpeed), "vortex_AttractionSpeed", "0",
     kNone, "4", "4", "4"},
    {"Modifier_vortex_AttractionSpeed_Linear", Field(&MModifier::vortex_AttractionSpeed_Linear),
     "vortex_AttractionSpeed_Linear", "true", kNone, "FALSE", "false", "False"},
    {"Modifier_vortex_EyeRadius", Field(&MModifier::vortex_EyeRadius), "vortex_EyeRadius", "0", kNone, "-2", "-2",
     "-2"},
    {"Modifier_vortex_EnableKilling", Field(&MModifier::vortex_EnableKilling), "vortex_EnableKilling", "true", kNone,
     "nope", "false", "False"},

    {"Interpolator_name", Field(&MInterpolator::name), "name", "", kNone, "fade", "fade", "fade"},
    {"Interpolator_attachedTo", Field(&MInterpolator::attachedTo), "attachedTo", "0", "error-bad-param", "size", "5",
     "size"},
    {"Interpolator_dataSource", Field(&MInterpolator::dataSource), "dataSource", "0", "points", "sine", "1", "sine"},
    {"Interpolator_ipl_type", Field(&MInterpolator::ipl_type), "ipl_type", "0", "life", "life", "0", "life"},
    {"Interpolator_loopingEnabled", Field(&MInterpolator::loopingEnabled), "loopingEnabled", "false", kNone, "True",
     "true", "True"},
    {"Interpolator_graph", Field(&MInterpolator::graph), "graph", "[]", kNone, "0;0 0.2;1 1;0", "[0;0 0.2;1 1;0]",
     "0;0 0.2;1 1;0"},
    {"Interpolator_scaleXVariation", Field(&MInterpolator::scaleXVariation), "scaleXVariation", "0", kNone, "0.1",
     "0.1", "0.1"},
    {"Interpolator_offsetXVariation", Field(&MInterpolator::offsetXVariation), "offsetXVariation", "0", kNone, "0.2",
     "0.2", "0.2"},
    {"Interpolator_sin_Period", Field(&MInterpolator::sin_Period), "sin_Period", "0", kNone, "0.5", "0.5", "0.5"},
    {"Interpolator_sin_Amplitude", Field(&MInterpolator::sin_Amplitude), "sin_Amplitude", "0;0", "0;0", "1;2", "1;2",
     "1;2"},
    {"Interpolator_sin_Offset", Field(&MInterpolator::sin_Offset), "sin_Offset", "0;0", "0;0", "3;4", "3;4", "3;4"},
    {"Interpolator_sin_StartX", Field(&MInterpolator::sin_StartX), "sin_StartX", "0", kNone, "0.25", "0.25", "0.25"},
    {"Interpolator_sin_Length", Field(&MInterpolator::sin_Length), "sin_Length", "0", kNone, "2", "2", "2"},
    {"Interpolator_sin_NbSamples", Field(&MInterpolator::sin_NbSamples), "sin_NbSamples", "0", kNone, "16", "16",
     "16"},
    {"Interpolator_poly_Constant", Field(&MInterpolator::poly_Constant), "poly_Constant", "0", kNone, "1", "1", "1"},
    {"Interpolator_poly_Linear", Field(&MInterpolator::poly_Linear), "poly_Linear", "0", kNone, "2", "2", "2"},
    {"Interpolator_poly_Quadratic", Field(&MInterpolator::poly_Quadratic), "poly_Quadratic", "0", kNone, "3", "3",
     "3"},
    {"Interpolator_poly_Cubic", Field(&MInterpolator::poly_Cubic), "poly_Cubic", "0", kNone, "4", "4", "4"},
    {"Interpolator_poly_StartX", Field(&MInterpolator::poly_StartX), "poly_StartX", "0", kNone, "-1", "-1", "-1"},
    {"Interpolator_poly_EndX", Field(&MInterpolator::poly_EndX), "poly_EndX", "0", kNone, "1.5", "1.5", "1.5"},
    {"Interpolator_poly_NbSamples", Field(&MInterpolator::poly_NbSamples), "poly_NbSamples", "0", kNone, "8", "8",
     "8"},

    {"Preview_camera_pos", Field(&MPreviewPreferences::camera_pos), "camera_pos", "0;0;0", "0;0;0", "0;0;-10",
     "0;0;-10", "0;0;-10"},
    {"Preview_camera_target", Field(&MPreviewPreferences::camera_target), "camera_target", "0;0;0", "0;0;0", "1;2;3",
     "1;2;3", "1;2;3"},
    {"Preview_camera_fov", Field(&MPreviewPreferences::camera_fov), "camera_fov", "90", kNone, "60", "60", "60"},
    {"Preview_camera_zlimits", Field(&MPreviewPreferences::camera_zlimits), "camera_zlimits", "0;0", "0;0",
     "0.05;1000", "0.05;1000", "0.05;1000"},
    {"Preview_window_size", Field(&MPreviewPreferences::window_size), "window_size", "0;0", "0;0", "800;600",
     "800;600", "800;600"},
    {"Preview_ortho", Field(&MPreviewPreferences::ortho), "ortho", "true", kNone, "False", "false", "False"},
    {"Preview_background", Field(&MPreviewPreferences::background), "background", "", kNone, "night.png",
     "night.png", "night.png"},
};

// Googletest accepts only letters, digits and underscores in the names a generator returns, and
// they must be unique within the suite. The first column of the table keeps to both rules, and new
// rows have to as well.
INSTANTIATE_TEST_SUITE_P(Rows, ParticleModelTable, ::testing::ValuesIn(kPropertyRows), VE::Test::RowName());

// Reads the property three times, each time from a new element: absent, as an attribute and as an
// "Attr" child. What Save writes is compared for the first two, and for the child only the value
// read.
TEST_P(ParticleModelTable, DefaultReadingAndWriting) {
    const TPropertyRow& row = GetParam();
    const TRead absent = ReadElement(row.field, row.property, "");
    EXPECT_EQ(absent.value, row.defaultValue);
    // The null test has to come first, because building a std::string from a null pointer is
    // undefined.
    EXPECT_EQ(Quoted(absent.written), Quoted(row.defaultWritten ? std::optional<std::string>(row.defaultWritten)
                                                                : std::nullopt));
    // For Group_gravity this gives gravity="1;2;3".
    const std::string attribute = std::string(row.property) + "=\"" + row.sample + "\"";
    const TRead given = ReadElement(row.field, row.property, attribute);
    EXPECT_EQ(given.value, row.sampleValue);
    EXPECT_EQ(Quoted(given.written), Quoted(std::string(row.sampleWritten)));
    // The same property as element text, for example <Attr id="gravity">1;2;3</Attr>. The
    // attributes are left empty in this read, because an attribute of the same name would win over
    // the child.
    const std::string attr = std::string("<Attr id=\"") + row.property + "\">" + row.sample + "</Attr>";
    EXPECT_EQ(ReadElement(row.field, row.property, "", attr).value, row.sampleValue) << "as an Attr child";
}

// Every value name of an enumeration reads as its number and is written back as itself.
struct TEnumRow {
    const char* name;
    TField field;
    const char* property;
    // The position in the list is the expected number, so the order is part of the test: a name
    // put in the middle raises the expected number of all names after it.
    std::vector<const char*> names;  // value 0 first
};

class ParticleEnumTable : public ::testing::TestWithParam<TEnumRow> {};

// Shared by the two properties that name a particle parameter, linearForce_FactorParam and
// attachedTo. Counting from 0, "size" is 5 and "vel" is 15, as the property rows above also
// expect. The list has to be defined before the table that copies it, since objects of one source
// file are initialised from top to bottom.
const std::vector<const char*> kParameterNames = {
    "error-bad-param", "red",     "green",   "blue",    "alpha", "size",  "mass", "angle",
    "textureIndex",    "rotationSpeed", "custom0", "custom1", "custom2", "age", "param", "vel"};

// Only the names listed are tried, so a name added to an enumeration is not covered until it is
// added here. The defaults of the property table are positions in these lists: "irrQuad" is 4 for
// the renderer, "point" is 3 for the zone and "destroyer" is 1 for the modifier.
const TEnumRow kEnumRows[] = {
    {"RendererType", Field(&MRenderer::type), "type",
     {"glQuad", "glLine", "glLineTrail", "glPoint", "irrQuad", "irrLine", "irrPoint", "sfmlDrawable", "sfmlQuad",
      "sfmlLine", "sfmlPoint"}},
    {"BlendingMode", Field(&MRenderer::blending), "blending", {"none", "add", "alpha"}},
    {"EmitterType", Field(&MEmitter::emitterType), "emitterType", {"normal", "random", "spheric", "static", "straight"}},
    {"ZoneType", Field(&MZone::zonetype), "zonetype", {"aabox", "line", "plane", "point", "ring", "sphere"}},
    {"Type", Field(&MModifier::type), "type",
     {"collision", "destroyer", "linearForce", "group", "obstacle", "pointMass", "rotator", "vortex"}},
    {"LinearForce_FactorType", Field(&MModifier::linearForce_FactorType), "linearForce_FactorType",
     {"none", "linear", "square"}},
    {"LinearForce_FactorParam", Field(&MModifier::linearForce_FactorParam), "linearForce_FactorParam",
     kParameterNames},
    {"AttachedTo", Field(&MInterpolator::attachedTo), "attachedTo", kParameterNames},
    {"DataSource", Field(&MInterpolator::dataSource), "dataSource", {"points", "sine", "polynomial"}},
    {"InterpolationType", Field(&MInterpolator::ipl_type), "ipl_type", {"life"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, ParticleEnumTable, ::testing::ValuesIn(kEnumRows), VE::Test::RowName());

// Goes through all names of one enumeration in a single test and uses EXPECT, so one wrong name
// does not hide the results for the names after it.
TEST_P(ParticleEnumTable, EveryNameReadsAsItsNumber) {
    const TEnumRow& row = GetParam();
    for (size_t i = 0; i < row.names.size(); ++i) {
        const std::string attribute = std::string(row.property) + "=\"" + row.names[i] + "\"";
        const TRead read = ReadElement(row.field, row.property, attribute);
        // The position is the expected value: for ZoneType, "ring" at index 4 has to show as "4".
        // The name is added to the message because the numbers alone would not tell which entry
        // failed.
        EXPECT_EQ(read.value, std::to_string(i)) << row.names[i];
        // Needed beside the check of the number. An unknown name reads as the default, so a
        // misspelt "irrQuad" would still give 4; Save would then write the correct name, and the
        // difference shows here.
        EXPECT_EQ(Quoted(read.written), Quoted(std::string(row.names[i])));
    }
}

// The reading rule of a value type on one case: the element's attributes and children, and
// the value read.
struct TValueRow {
    const char* name;
    TField field;
    const char* property;
    // Whole attributes with name and quotes, not just the value. Empty when the case uses a child
    // alone.
    std::string attributes;
    // Used where the exact white space matters, or together with an attribute to show which of the
    // two wins.
    std::string children;
    // The expected field in the form of Show, so an enumeration is given by number and a list in
    // brackets.
    const char* value;
};

class ParticleValueTable : public ::testing::TestWithParam<TValueRow> {};

// An "Attr" child: its text is not normalised as attribute values are.
std::string Attr(const char* property, const char* text) {
    // The text goes in unescaped and untrimmed, so a leading line end or a tab in a row reaches
    // the reading rule as it stands.
    return std::string("<Attr id=\"") + property + "\">" + text + "</Attr>";
}

// An empty value is not the same as an absent one: capacity gives 0 instead of its default 2100
// and active gives false instead of true, whereas an enumeration falls back to its default.
// Vectors split at ";" and drop empty pieces, so "1;;3" is 1;3;0, and they end at the first blank,
// so "1; 2; 3" is 1;0;0. Lists split at blanks only: "1\t2 3" has the pieces "1\t2" and "3" and
// reads [1 3], while a tab between two blanks is a piece of its own and reads as 0.
const TValueRow kValueRows[] = {
    {"String_Verbatim", Field(&MRenderer::texture), "texture", "", Attr("texture", " a  b.png "), " a  b.png "},
    {"String_Empty", Field(&MRenderer::texture), "texture", "texture=\"\"", "", ""},

    {"Bool_True", Field(&MEmitter::active), "active", "active=\"True\"", "", "true"},
    {"Bool_LowerTrue", Field(&MEmitter::normInverted), "normInverted", "normInverted=\"true\"", "", "true"},
    {"Bool_On", Field(&MEmitter::normInverted), "normInverted", "normInverted=\"on\"", "", "true"},
    {"Bool_Yes", Field(&MEmitter::normInverted), "normInverted", "normInverted=\"yes\"", "", "true"},
    {"Bool_Y", Field(&MEmitter::normInverted), "normInverted", "normInverted=\"y\"", "", "true"},
    {"Bool_One", Field(&MEmitter::normInverted), "normInverted", "normInverted=\"1\"", "", "true"},
    {"Bool_Capitals", Field(&MEmitter::normInverted), "normInverted", "normInverted=\"TRUE\"", "", "false"},
    {"Bool_CapitalYes", Field(&MEmitter::normInverted), "normInverted", "normInverted=\"Yes\"", "", "false"},
    {"Bool_OtherWord", Field(&MEmitter::normInverted), "normInverted", "normInverted=\"2\"", "", "false"},
    {"Bool_WithBlank", Field(&MEmitter::normInverted), "normInverted", "", Attr("normInverted", " yes"), "false"},
    {"Bool_Empty", Field(&MEmitter::active), "active", "active=\"\"", "", "false"},

    {"Int_Digits", Field(&MGroup::capacity), "capacity", "capacity=\"300\"", "", "300"},
    {"Int_LeadingWhiteSpace", Field(&MGroup::capacity), "capacity", "", Attr("capacity", "\n\t -7"), "-7"},
    {"Int_PlusSign", Field(&MGroup::capacity), "capacity", "capacity=\"+5\"", "", "5"},
    {"Int_DigitsBeforeLetters", Field(&MGroup::capacity), "capacity", "capacity=\"12abc\"", "", "12"},
    {"Int_DigitsBeforeAPoint", Field(&MGroup::capacity), "capacity", "capacity=\"2.9\"", "", "2"},
    {"Int_NoDigits", Field(&MGroup::capacity), "capacity", "capacity=\"x1\"", "", "0"},
    {"Int_Empty", Field(&MGroup::capacity), "capacity", "capacity=\"\"", "", "0"},
    {"Int_Hexadecimal", Field(&MGroup::capacity), "capacity", "capacity=\"0x10\"", "", "0"},

    {"Float_Decimal", Field(&MEmitter::flow), "flow", "flow=\"-2.5\"", "", "-2.5"},
    {"Float_LeadingWhiteSpace", Field(&MEmitter::flow), "flow", "", Attr("flow", "\n\t 2.5"), "2.5"},
    {"Float_PlusSign", Field(&MEmitter::flow), "flow", "flow=\"+3\"", "", "3"},
    {"Float_PointFirst", Field(&MEmitter::flow), "flow", "flow=\".5\"", "", "0.5"},
    {"Float_PointLast", Field(&MEmitter::flow), "flow", "flow=\"5.\"", "", "5"},
    {"Float_Exponent", Field(&MEmitter::flow), "flow", "flow=\"1.5e2\"", "", "150"},
    {"Float_NegativeExponent", Field(&MEmitter::flow), "flow", "flow=\"25E-1\"", "", "2.5"},
    {"Float_ExponentWithoutDigits", Field(&MEmitter::flow), "flow", "flow=\"2e\"", "", "2"},
    {"Float_LettersAfterTheNumber", Field(&MEmitter::flow), "flow", "flow=\"1.5e2x\"", "", "150"},
    {"Float_NoNumber", Field(&MEmitter::flow), "flow", "flow=\"abc\"", "", "0"},
    {"Float_Empty", Field(&MEmitter::flow), "flow", "flow=\"\"", "", "0"},
    {"Float_Hexadecimal", Field(&MEmitter::flow), "flow", "flow=\"0x10\"", "", "0"},
    {"Float_HexadecimalExponent", Field(&MEmitter::flow), "flow", "flow=\"0X1p4\"", "", "0"},
    {"Float_Infinity", Field(&MEmitter::flow), "flow", "flow=\"inf\"", "", "0"},
    {"Float_InfinityWord", Field(&MEmitter::flow), "flow", "flow=\"-Infinity\"", "", "0"},
    {"Float_NaN", Field(&MEmitter::flow), "flow", "flow=\"nan\"", "", "0"},

    {"Vector_EmptyPiecesDropped", Field(&MGroup::gravity), "gravity", "gravity=\"1;;3\"", "", "1;3;0"},
    {"Vector_EndsAtTheFirstBlank", Field(&MGroup::gravity), "gravity", "gravity=\"1; 2; 3\"", "", "1;0;0"},
    {"Vector_LeadingWhiteSpace", Field(&MGroup::gravity), "gravity", "", Attr("gravity", "\n 1;2;3"), "1;2;3"},
    {"Vector_MissingComponents", Field(&MZone::position), "position", "position=\"5\"", "", "5;0;0"},
    {"Vector_SurplusPieces", Field(&MRenderer::scale), "scale", "scale=\"1;2;3\"", "", "1;2"},
    {"Vector_Empty", Field(&MRenderer::scale), "scale", "scale=\"\"", "", "0;0"},
    {"Vector_Blank", Field(&MRenderer::scale), "scale", "", Attr("scale", "\n\t"), "0;0"},
    {"Vector_PiecesByTheFloatRule", Field(&MGroup::gravity), "gravity", "gravity=\"0x10;2x;inf\"", "", "0;2;0"},

    {"IntPair_Numbers", Field(&MPreviewPreferences::window_size), "window_size", "window_size=\"800;600\"", "",
     "800;600"},
    {"IntPair_PiecesByTheIntRule", Field(&MPreviewPreferences::window_size), "window_size",
     "window_size=\"800.5;x\"", "", "800;0"},
    {"IntPair_EmptyPiecesDropped", Field(&MPreviewPreferences::window_size), "window_size", "window_size=\";600\"",
     "", "600;0"},

    {"FloatList_RunsOfBlanks", Field(&MModel::param_Size), "param_Size", "", Attr("param_Size", " 1  2 "), "[1 2]"},
    {"FloatList_SemicolonIsNoSeparator", Field(&MModel::param_Size), "param_Size", "param_Size=\"1;2\"", "", "[1]"},
    {"FloatList_OtherWhiteSpaceIsNoSeparator", Field(&MModel::param_Size), "param_Size", "",
     Attr("param_Size", "1\t2 3"), "[1 3]"},
    {"FloatList_APieceOfOtherWhiteSpaceReadsZero", Field(&MModel::param_Size), "param_Size", "",
     Attr("param_Size", "1 \t 2"), "[1 0 2]"},
    {"FloatList_PiecesByTheFloatRule", Field(&MModel::param_Size), "param_Size", "param_Size=\"0x10 nan 3\"", "",
     "[0 0 3]"},
    {"FloatList_Empty", Field(&MModel::param_Size), "param_Size", "param_Size=\"\"", "", "[]"},

    {"IntList_PiecesByTheIntRule", Field(&MModel::param_TextureIndex), "param_TextureIndex",
     "param_TextureIndex=\"3 x 4.5\"", "", "[3 0 4]"},
    {"IntList_APieceOfOtherWhiteSpaceReadsZero", Field(&MModel::param_TextureIndex), "param_TextureIndex", "",
     Attr("param_TextureIndex", "1 \n 2"), "[1 0 2]"},

    {"PointList_PointsLikeVectors", Field(&MInterpolator::graph), "graph", "graph=\"0;1 0.5;;2 1\"", "",
     "[0;1 0.5;2 1;0]"},
    {"PointList_APieceOfOtherWhiteSpaceIsZero", Field(&MInterpolator::graph), "graph", "",
     Attr("graph", "0;1 \t 2;3"), "[0;1 0;0 2;3]"},

    {"Enum_UnknownName", Field(&MRenderer::type), "type", "type=\"bogus\"", "", "4"},
    {"Enum_Empty", Field(&MRenderer::type), "type", "type=\"\"", "", "4"},
    {"Enum_CaseSensitive", Field(&MModifier::type), "type", "type=\"Vortex\"", "", "1"},
    {"Enum_AttributeWinsEvenWhenEmpty", Field(&MZone::zonetype), "zonetype", "zonetype=\"\"", Attr("zonetype", "ring"),
     "3"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ParticleValueTable, ::testing::ValuesIn(kValueRows), VE::Test::RowName());

// Compares only the value read; what Save would write plays no part here. Attributes and children
// are passed together, which lets the last row show that an empty zonetype attribute hides the
// child "ring": the result is the default 3 and not 4.
TEST_P(ParticleValueTable, Reads) {
    const TValueRow& row = GetParam();
    EXPECT_EQ(ReadElement(row.field, row.property, row.attributes, row.children).value, row.value);
}

}  // namespace
