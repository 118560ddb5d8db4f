// Particle groups made from a loaded file: which objects are made from which data, and what
// is skipped.

#include "particles/ParticleTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace QRT;
using VE::Test::OneGroupText;

namespace {

// Makes particle objects from small texts and checks their kinds, values and independence. Build
// puts the children into group "g" beside a model, without which no group is made, and passes the
// selection lists to CreateGroup; its loader is gone when it returns. Other tests keep the loader
// and call CreateZone, CreateModel or AttachInterpolator on the group's data, and two tables go
// through the zone types and the parameter names. Many checks cast to a reference with
// dynamic_cast, which throws on a wrong kind, so the cast is a check in itself.
std::shared_ptr<SPK::Group> Build(const std::string& children, const std::string& emitters = "*",
                                  const std::string& modifiers = "*", const std::string& interpolators = "*",
                                  const std::string& groupAttributes = "") {
    const CSparkLoader loader(OneGroupText("<Model name=\"m\"/>" + children, groupAttributes));
    return loader.CreateGroup("g", "", "", emitters, modifiers, interpolators, nullptr);
}

// The x of each emitter's zone, in the group's order.
std::vector<float> EmitterZoneXs(const SPK::Group& group) {
    std::vector<float> xs;
    // The zone is used without a null test, since an emitter without a zone does not get into the
    // group.
    for (const auto& emitter : group.GetEmitters()) xs.push_back(emitter->GetZone()->GetPosition().X);
    return xs;
}

// The emitters stand in reverse name order and each zone has its own x, 1 for "a" and 2 for "b". A
// list of x values therefore shows both which emitters were made and in which order.
const char kTwoEmitters[] =
    "<Emitter name=\"b\"/><Emitter name=\"a\"/><Zone name=\"a\" position=\"1\"/><Zone name=\"b\" position=\"2\"/>";

}  // namespace

TEST(ParticleBuilder, SelectionsTakeEveryNameInOrderOrTheListedOnes) {
    struct TRow {
        const char* selection;
        std::vector<float> xs;
    };
    // "*" goes by name, not by place in the file, and gives 1, 2. A list keeps its own order,
    // skips empty pieces and unknown names, and makes an emitter twice when it is named twice. "
    // *" is not the wildcard: with the blank it is only a name that no emitter has.
    const TRow rows[] = {
        {"*", {1, 2}}, {"b;a", {2, 1}}, {"a;;b;", {1, 2}}, {"a;a", {1, 1}}, {"", {}}, {" *", {}}, {"c;b", {2}},
    };
    for (const TRow& row : rows) {
        const auto group = Build(kTwoEmitters, row.selection);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(EmitterZoneXs(*group), row.xs) << "'" << row.selection << "'";
    }
}

TEST(ParticleBuilder, MissingGroupOrModelGivesNoGroup) {
    // The group "empty" is there to be found but has no model, which is a different reason for
    // null than the unknown group "none".
    const CSparkLoader loader("<System><Group name=\"empty\"/><Group name=\"g\"><Model name=\"m\"/></Group></System>");
    EXPECT_EQ(loader.CreateGroup("none", "", "", "*", "*", "*", nullptr), nullptr);
    EXPECT_EQ(loader.CreateGroup("empty", "", "", "*", "*", "*", nullptr), nullptr);
    EXPECT_EQ(loader.CreateGroup("g", "other", "", "*", "*", "*", nullptr), nullptr);
    const auto group = loader.CreateGroup("g", "m", "", "*", "*", "*", nullptr);
    ASSERT_NE(group, nullptr);
    // The group sets no capacity, so this is the default of the file's data.
    EXPECT_EQ(group->GetCapacity(), 2100);
    EXPECT_EQ(group->GetRenderer(), nullptr);  // the group has no renderer
}

TEST(ParticleBuilder, EmittersNeedAZoneOfTheirOwnNameAndAKindTheLayerHas) {
    // Each emitter fails for one reason: "e1" has only a zone of another name, while "r" and "s"
    // have their zones but are of kinds that are not made.
    const auto group = Build("<Emitter name=\"e1\"/><Zone name=\"z1\"/>"
                             "<Emitter name=\"r\" emitterType=\"random\"/><Zone name=\"r\"/>"
                             "<Emitter name=\"s\" emitterType=\"static\"/><Zone name=\"s\"/>");
    EXPECT_TRUE(group->GetEmitters().empty());
}

TEST(ParticleBuilder, EmittersGetTheirDataAndANewZoneEach) {
    // The names n, s and t are already in name order, so the indices 0, 1 and 2 below follow the
    // text. The modifier "n" shares its name with an emitter and a zone, so two objects are made
    // from the same zone data.
    const auto group = Build(
        "<Emitter name=\"n\" emitterType=\"normal\" normInverted=\"True\" flow=\"30\" force=\"2;3\" tank=\"0\" "
        "active=\"False\"/>"
        "<Emitter name=\"s\" emitterType=\"spheric\" direction=\"0;-1;0\" sphericAngles=\"0;1\" flow=\"2.5\"/>"
        "<Emitter name=\"t\" emitterType=\"straight\" direction=\"0;2;0\" tank=\"7\"/>"
        "<Zone name=\"n\" zonetype=\"sphere\" position=\"5;6;7\" sphere_Radius=\"3\"/><Zone name=\"s\"/><Zone name=\"t\"/>"
        "<Modifier name=\"n\"/>");
    // The test has to stop here on a wrong count, because the lines below index the list.
    ASSERT_EQ(group->GetEmitters().size(), 3u);
    const auto& normal = dynamic_cast<const SPK::NormalEmitter&>(*group->GetEmitters()[0]);
    EXPECT_TRUE(normal.IsInverted());
    EXPECT_FLOAT_EQ(normal.GetFlow(), 30.0f);
    EXPECT_FLOAT_EQ(normal.GetForceMin(), 2.0f);
    EXPECT_FLOAT_EQ(normal.GetForceMax(), 3.0f);
    EXPECT_EQ(normal.GetTank(), SPK::Emitter::kUnlimitedTank);  // a tank of 0 keeps the layer's
    EXPECT_FALSE(normal.IsActive());
    const auto& sphere = dynamic_cast<const SPK::Sphere&>(*normal.GetZone());
    EXPECT_EQ(sphere.GetPosition(), SPK::Vector3D(5, 6, 7));
    EXPECT_FLOAT_EQ(sphere.GetRadius(), 3.0f);
    EXPECT_NE(normal.GetZone(), group->GetModifiers()[0]->GetZone());  // one zone object each
    EXPECT_NE(dynamic_cast<const SPK::SphericEmitter*>(group->GetEmitters()[1].get()), nullptr);
    EXPECT_EQ(group->GetEmitters()[1]->GetTank(), 1);  // the file's default
    const auto& straight = dynamic_cast<const SPK::StraightEmitter&>(*group->GetEmitters()[2]);
    // The direction comes back with length 1: 0;2;0 becomes 0;1;0.
    EXPECT_EQ(straight.GetDirection(), SPK::Vector3D(0, 1, 0));
    EXPECT_EQ(straight.GetTank(), 7);
}

TEST(ParticleBuilder, ZonesOfEveryType) {
    // Each zone sets only what its type needs, with a few values that must be changed on the way,
    // such as a normal of length 3 and a negative radius. ParticleZoneTable below sets every
    // property for every type instead.
    const CSparkLoader loader(OneGroupText(
        "<Zone name=\"box\" zonetype=\"aabox\" position=\"1;2;3\" aabox_Dimension=\"4;5;6\"/>"
        "<Zone name=\"line\" zonetype=\"line\" line_Bound1=\"0;0;0\" line_Bound2=\"10;0;0\"/>"
        "<Zone name=\"plane\" zonetype=\"plane\" position=\"1;1;1\" normal=\"0;3;0\"/>"
        "<Zone name=\"point\" position=\"7;8;9\"/>"
        "<Zone name=\"ring\" zonetype=\"ring\" normal=\"0;0;1\" ring_RadiusMinMax=\"2;4\"/>"
        "<Zone name=\"sphere\" zonetype=\"sphere\" sphere_Radius=\"-3\"/>"));
    const CGroupData& group = *loader.FindGroup("g");
    // CreateZone returns a shared pointer that nothing else holds here. The temporary lives to the
    // end of the whole statement, so the reference from the cast is valid while it is compared.
    EXPECT_EQ(dynamic_cast<const SPK::AABox&>(*group.CreateZone("box")).GetDimension(), SPK::Vector3D(4, 5, 6));
    EXPECT_EQ(dynamic_cast<const SPK::Line&>(*group.CreateZone("line")).GetBound2(), SPK::Vector3D(10, 0, 0));
    EXPECT_EQ(dynamic_cast<const SPK::Plane&>(*group.CreateZone("plane")).GetNormal(), SPK::Vector3D(0, 1, 0));
    EXPECT_EQ(dynamic_cast<const SPK::Point&>(*group.CreateZone("point")).GetPosition(), SPK::Vector3D(7, 8, 9));
    EXPECT_FLOAT_EQ(dynamic_cast<const SPK::Ring&>(*group.CreateZone("ring")).GetMaxRadius(), 4.0f);
    // The sign of the radius is dropped, so -3 becomes 3.
    EXPECT_FLOAT_EQ(dynamic_cast<const SPK::Sphere&>(*group.CreateZone("sphere")).GetRadius(), 3.0f);
    EXPECT_EQ(group.CreateZone("none"), nullptr);
    // Both zones are alive while they are compared, so different pointers really mean two objects.
    EXPECT_NE(group.CreateZone("box"), group.CreateZone("box"));
}

namespace {

// A zone type and the engine zone made from a zone element of that type with every property set.
struct TZoneRow {
    const char* name;
    const char* zonetype;
    std::function<void(const SPK::Zone&)> check;
};

class ParticleZoneTable : public ::testing::TestWithParam<TZoneRow> {};

// The properties have values of their own, such as 5 and 7 for the ring and 9 for the sphere, so
// an argument taken from the wrong property shows up in the check.
const TZoneRow kZoneRows[] = {
    {"AABox", "aabox",
     [](const SPK::Zone& zone) {
         const auto& box = dynamic_cast<const SPK::AABox&>(zone);
         EXPECT_EQ(box.GetPosition(), SPK::Vector3D(1, 2, 3));
         EXPECT_EQ(box.GetDimension(), SPK::Vector3D(4, 6, 8));
     }},
    {"Line", "line",
     [](const SPK::Zone& zone) {
         const auto& line = dynamic_cast<const SPK::Line&>(zone);
         // Only the bounds are checked for a line. The element also has a position of 1;2;3, about
         // which this row says nothing.
         EXPECT_EQ(line.GetBound1(), SPK::Vector3D(-10, 0, 0));
         EXPECT_EQ(line.GetBound2(), SPK::Vector3D(10, 20, 0));
     }},
    {"Plane", "plane",
     [](const SPK::Zone& zone) {
         const auto& plane = dynamic_cast<const SPK::Plane&>(zone);
         EXPECT_EQ(plane.GetPosition(), SPK::Vector3D(1, 2, 3));
         EXPECT_EQ(plane.GetNormal(), SPK::Vector3D(0, 1, 0));  // normalised by the layer
     }},
    {"Point", "point",
     [](const SPK::Zone& zone) {
         EXPECT_EQ(dynamic_cast<const SPK::Point&>(zone).GetPosition(), SPK::Vector3D(1, 2, 3));
     }},
    {"Ring", "ring",
     [](const SPK::Zone& zone) {
         const auto& ring = dynamic_cast<const SPK::Ring&>(zone);
         EXPECT_EQ(ring.GetPosition(), SPK::Vector3D(1, 2, 3));
         // The normal of 0;2;0 comes back with length 1, as it does for the plane.
         EXPECT_EQ(ring.GetNormal(), SPK::Vector3D(0, 1, 0));
         EXPECT_FLOAT_EQ(ring.GetMinRadius(), 5.0f);
         EXPECT_FLOAT_EQ(ring.GetMaxRadius(), 7.0f);
     }},
    {"Sphere", "sphere",
     [](const SPK::Zone& zone) {
         const auto& sphere = dynamic_cast<const SPK::Sphere&>(zone);
         EXPECT_EQ(sphere.GetPosition(), SPK::Vector3D(1, 2, 3));
         EXPECT_FLOAT_EQ(sphere.GetRadius(), 9.0f);
     }},
};

INSTANTIATE_TEST_SUITE_P(Rows, ParticleZoneTable, ::testing::ValuesIn(kZoneRows), VE::Test::RowName());

TEST_P(ParticleZoneTable, MakesTheEngineZoneWithItsArguments) {
    // Every type gets the same full set of attributes, so properties that belong to other types
    // must not get in the way.
    const CSparkLoader loader(OneGroupText(
        std::string("<Zone name=\"z\" zonetype=\"") + GetParam().zonetype +
        "\" position=\"1;2;3\" aabox_Dimension=\"4;6;8\" line_Bound1=\"-10;0;0\" line_Bound2=\"10;20;0\" "
        "normal=\"0;2;0\" ring_RadiusMinMax=\"5;7\" sphere_Radius=\"9\"/>"));
    const std::shared_ptr<SPK::Zone> zone = loader.FindGroup("g")->CreateZone("z");
    ASSERT_NE(zone, nullptr);
    GetParam().check(*zone);
}

// A parameter name of the file and the engine parameter whose curve an interpolator
// attached to it fills.
struct TParameterRow {
    // Written with underscores where the file has hyphens, because names of parameterised tests
    // may hold only letters, digits and underscores; the test body puts the hyphens back.
    const char* name;
    SPK::EParam param;
};

class ParticleParameterTable : public ::testing::TestWithParam<TParameterRow> {};

// The first twelve texts each have an engine parameter of their own. The last four have none and
// are all expected on the red curve.
const TParameterRow kParameterRows[] = {
    {"red", SPK::EParam::Red},
    {"green", SPK::EParam::Green},
    {"blue", SPK::EParam::Blue},
    {"alpha", SPK::EParam::Alpha},
    {"size", SPK::EParam::Size},
    {"mass", SPK::EParam::Mass},
    {"angle", SPK::EParam::Angle},
    {"textureIndex", SPK::EParam::TextureIndex},
    {"rotationSpeed", SPK::EParam::RotationSpeed},
    {"custom0", SPK::EParam::Custom0},
    {"custom1", SPK::EParam::Custom1},
    {"custom2", SPK::EParam::Custom2},
    {"error_bad_param", SPK::EParam::Red},  // the file's "error-bad-param"
    {"age", SPK::EParam::Red},
    {"param", SPK::EParam::Red},
    {"vel", SPK::EParam::Red},
};

INSTANTIATE_TEST_SUITE_P(Rows, ParticleParameterTable, ::testing::ValuesIn(kParameterRows), VE::Test::RowName());

TEST_P(ParticleParameterTable, DrivesItsEngineParameter) {
    std::string name = GetParam().name;
    if (name == "error_bad_param") name = "error-bad-param";
    const CSparkLoader loader(OneGroupText("<Interpolator name=\"i\" attachedTo=\"" + name + "\" graph=\"0;1\"/>"));
    // 0xFFF sets bits 0 to 11, one for each of the twelve engine parameters, as enabled and as
    // interpolated. Every row therefore finds a curve, whichever parameter it names.
    SPK::Model model(0xFFF, 0, 0, 0xFFF);
    SPK::Interpolator* curve = loader.FindGroup("g")->AttachInterpolator("i", model);
    EXPECT_EQ(curve, model.GetInterpolator(GetParam().param));
    // Needed beside the comparison above, which would also hold if both pointers were null.
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetEntries().size(), 1u);
}

}  // namespace

TEST(ParticleBuilder, ModifiersOfTheLayersKindsWithTheirData) {
    // Nine modifiers are declared and four are made. The kinds collision, linearForce, rotator and
    // group are left out although they have zones, and "nozone" is left out for want of a zone.
    const auto group = Build(
        "<Modifier name=\"d\" trigger=\"1\"/><Zone name=\"d\"/>"
        "<Modifier name=\"o\" type=\"obstacle\" obstacle_Bouncing=\"-1\" obstacle_Friction=\"0.5\" active=\"False\"/>"
        "<Zone name=\"o\"/>"
        "<Modifier name=\"p\" type=\"pointMass\" pointMass_Mass=\"3\" pointMass_MinDistance=\"2\" "
        "pointMass_Position=\"1;2;3\" trigger=\"4\"/><Zone name=\"p\"/>"
        "<Modifier name=\"v\" type=\"vortex\" vortex_EyeRadius=\"-2\" vortex_Direction=\"0;0;5\" "
        "vortex_RotationSpeed=\"3\" vortex_RotationSpeed_Angular=\"False\" vortex_AttractionSpeed=\"4\" "
        "vortex_Position=\"9;8;7\" vortex_EnableKilling=\"False\"/><Zone name=\"v\"/>"
        "<Modifier name=\"c\" type=\"collision\"/><Zone name=\"c\"/>"
        "<Modifier name=\"l\" type=\"linearForce\"/><Zone name=\"l\"/>"
        "<Modifier name=\"r\" type=\"rotator\"/><Zone name=\"r\"/>"
        "<Modifier name=\"gr\" type=\"group\"/><Zone name=\"gr\"/>"
        "<Modifier name=\"nozone\"/>");
    const auto& modifiers = group->GetModifiers();
    // The modifiers come in name order, so those that are made stand as d, o, p and v at indices 0
    // to 3.
    ASSERT_EQ(modifiers.size(), 4u);
    EXPECT_EQ(modifiers[0]->GetTrigger(), SPK::ETrigger::InsideZone);  // 1 is refused by destroyers
    EXPECT_NE(modifiers[0]->GetZone(), nullptr);
    const auto& obstacle = dynamic_cast<const SPK::Obstacle&>(*modifiers[1]);
    // A negative bouncing ratio is raised to 0, unlike the vortex's eye radius below, which loses
    // its sign and turns from -2 into 2.
    EXPECT_FLOAT_EQ(obstacle.GetBouncingRatio(), 0.0f);
    EXPECT_FLOAT_EQ(obstacle.GetFriction(), 0.5f);
    EXPECT_FALSE(obstacle.IsActive());
    // The obstacle names no trigger, so its data holds the default 1. The same 1 ends as
    // InsideZone on the destroyer and as Always on the vortex, so the result depends on the kind
    // as well as on the number.
    EXPECT_EQ(obstacle.GetTrigger(), SPK::ETrigger::IntersectZone);
    const auto& pointMass = dynamic_cast<const SPK::PointMass&>(*modifiers[2]);
    EXPECT_FLOAT_EQ(pointMass.GetMass(), 3.0f);
    EXPECT_FLOAT_EQ(pointMass.GetMinDistance(), 2.0f);
    EXPECT_EQ(pointMass.GetPosition(), SPK::Vector3D(1, 2, 3));
    EXPECT_EQ(pointMass.GetTrigger(), SPK::ETrigger::OutsideZone);
    const auto& vortex = dynamic_cast<const SPK::Vortex&>(*modifiers[3]);
    EXPECT_FLOAT_EQ(vortex.GetEyeRadius(), 2.0f);
    // The direction 0;0;5 is brought to length 1.
    EXPECT_EQ(vortex.GetDirection(), SPK::Vector3D(0, 0, 1));
    EXPECT_FLOAT_EQ(vortex.GetRotationSpeed(), 3.0f);
    EXPECT_FALSE(vortex.IsRotationSpeedAngular());
    EXPECT_FLOAT_EQ(vortex.GetAttractionSpeed(), 4.0f);
    EXPECT_TRUE(vortex.IsAttractionSpeedLinear());
    EXPECT_EQ(vortex.GetPosition(), SPK::Vector3D(9, 8, 7));
    EXPECT_FALSE(vortex.IsParticleKillingEnabled());
    EXPECT_EQ(vortex.GetTrigger(), SPK::ETrigger::Always);
}

TEST(ParticleBuilder, ModelsTakeOneTwoOrFourValuesOfTheEnabledParameters) {
    // The flags are bit masks in the order of the parameters, from red at bit 0. 4319 is 4096 +
    // 223: bit 12, and bits 0 to 7 without bit 5, which is mass. The masks 2, 4 and 8 then pick
    // green as mutable, blue as random and alpha as interpolated.
    const CSparkLoader loader(OneGroupText(
        "<Model name=\"m\" enableFlag=\"4319\" mutableFlag=\"2\" randomFlag=\"4\" interpolatedFlag=\"8\" "
        "immortal=\"True\" lifeTimeMinMax=\"2;3\" param_Red=\"0.5\" param_Green=\"1 0\" param_Blue=\"0 1 2\" "
        "param_Size=\"1 2 3 4\" param_Mass=\"9\" param_TextureIndex=\"2 3\"/>"));
    const auto model = loader.FindGroup("g")->FindModel("m")->CreateModel();
    using SPK::EParam;
    EXPECT_TRUE(model->IsEnabled(EParam::Red) && model->IsEnabled(EParam::TextureIndex));
    EXPECT_FALSE(model->IsEnabled(EParam::Custom2));  // bit 12 of 4319 is beyond the parameters
    EXPECT_FALSE(model->IsEnabled(EParam::Mass));
    EXPECT_TRUE(model->IsMutable(EParam::Green));
    EXPECT_TRUE(model->IsRandom(EParam::Blue));
    EXPECT_NE(model->GetInterpolator(EParam::Alpha), nullptr);
    // A single value fills all four places.
    EXPECT_EQ(model->GetParamValues(EParam::Red), (std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.5f}));
    // Green is mutable, and its two values fill one half each: "1 0" becomes 1, 1, 0, 0. The
    // texture index below is not mutable, and its "2 3" alternates as 2, 3, 2, 3.
    EXPECT_EQ(model->GetParamValues(EParam::Green), (std::array<float, 4>{1, 1, 0, 0}));
    EXPECT_EQ(model->GetParamValues(EParam::Blue), (std::array<float, 4>{1, 1, 1, 1}));  // three: the default
    EXPECT_EQ(model->GetParamValues(EParam::Size), (std::array<float, 4>{1, 2, 3, 4}));
    // The 9 in the file is ignored, because bit 5 is not in the enable mask.
    EXPECT_EQ(model->GetParamValues(EParam::Mass), (std::array<float, 4>{1, 1, 1, 1}));  // not enabled
    EXPECT_EQ(model->GetParamValues(EParam::TextureIndex), (std::array<float, 4>{2, 3, 2, 3}));
    EXPECT_TRUE(model->IsImmortal());
    EXPECT_FLOAT_EQ(model->GetLifeTimeMin(), 2.0f);
    EXPECT_FLOAT_EQ(model->GetLifeTimeMax(), 3.0f);
}

TEST(ParticleBuilder, InterpolatorsFillTheCurveOfTheirParameterWhenTheModelHasOne) {
    // 9 is 8 + 1, so alpha and red are both enabled and interpolated, and no other parameter has a
    // curve.
    const std::string model = "<Model name=\"m\" enableFlag=\"9\" interpolatedFlag=\"9\"/>";
    const CSparkLoader loader(OneGroupText(
        model + "<Interpolator name=\"a\" attachedTo=\"alpha\" loopingEnabled=\"True\" graph=\"0;1 1;0\"/>"
                "<Interpolator name=\"age\" attachedTo=\"age\" graph=\"0;0.5\"/>"
                "<Interpolator name=\"size\" attachedTo=\"size\" graph=\"0;2\"/>"
                "<Interpolator name=\"poly\" attachedTo=\"red\" dataSource=\"polynomial\" poly_Linear=\"1\"/>"
                "<Interpolator name=\"sine\" attachedTo=\"red\" dataSource=\"sine\" sin_Period=\"1\" "
                "sin_Amplitude=\"1;2\" sin_Length=\"1\" sin_NbSamples=\"3\"/>"));
    // The calls below share one model, and three of them work on its red curve. The counts build
    // on each other, so moving a call changes what the later ones see.
    const CGroupData& group = *loader.FindGroup("g");
    const auto built = group.FindModel("m")->CreateModel();
    using SPK::EParam;
    SPK::Interpolator* alpha = group.AttachInterpolator("a", *built);
    // Stops on a wrong or null curve before it is used below.
    ASSERT_EQ(alpha, built->GetInterpolator(EParam::Alpha));
    EXPECT_TRUE(alpha->IsLooping());
    ASSERT_EQ(alpha->GetEntries().size(), 2u);
    EXPECT_FLOAT_EQ(alpha->GetEntries()[1].x, 1.0f);
    // A graph point has one height, which fills both y0 and y1 of the entry.
    EXPECT_FLOAT_EQ(alpha->GetEntries()[0].y0, 1.0f);
    EXPECT_FLOAT_EQ(alpha->GetEntries()[0].y1, 1.0f);
    EXPECT_EQ(group.AttachInterpolator("age", *built), built->GetInterpolator(EParam::Red));  // age drives red
    EXPECT_EQ(group.AttachInterpolator("size", *built), nullptr);  // size is not interpolated
    // The curve is returned even though a polynomial puts no points into it, so a result that is
    // not null does not mean that points were added.
    EXPECT_EQ(group.AttachInterpolator("poly", *built), built->GetInterpolator(EParam::Red));
    EXPECT_EQ(built->GetInterpolator(EParam::Red)->GetEntries().size(), 1u);  // the polynomial adds nothing
    // Adds three samples to the one point that "age" left on the red curve, which makes 4.
    group.AttachInterpolator("sine", *built);
    EXPECT_EQ(built->GetInterpolator(EParam::Red)->GetEntries().size(), 4u);  // earlier points stay
    EXPECT_EQ(group.AttachInterpolator("none", *built), nullptr);
    // A model without any enabled or interpolated parameter has no red curve, so "age" finds
    // nothing to fill.
    const auto noCurves = std::make_shared<SPK::Model>(0, 0, 0, 0);
    EXPECT_EQ(group.AttachInterpolator("age", *noCurves), nullptr);
}

TEST(ParticleBuilder, TheGroupTakesCapacityGravitySortingAndTheRenderer) {
    // "r2" comes first in the file but "r1" is first by name, so an empty renderer name takes
    // "r1". That one has no type and is a quad by default.
    const CSparkLoader loader(OneGroupText(
        "<Model name=\"m\"/><Renderer name=\"r2\" type=\"glQuad\"/><Renderer name=\"r1\" blending=\"alpha\" "
        "scale=\"3;4\" depthTest=\"True\" alphaTest=\"False\" alphaTestThreshold=\"0.5\"/>",
        "capacity=\"50\" gravity=\"0;5;0\" enableSorting=\"False\" enableDistanceComputation=\"True\" friction=\"3\""));
    const auto group = loader.CreateGroup("g", "", "", "*", "*", "*", nullptr);
    EXPECT_EQ(group->GetCapacity(), 50);
    EXPECT_EQ(group->GetGravity(), SPK::Vector3D(0, 5, 0));
    EXPECT_FALSE(group->IsSortingEnabled());
    const auto& renderer = group->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetBlending(), SPK::IRR::EBlendingMode::Alpha);
    EXPECT_FLOAT_EQ(renderer->GetScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(renderer->GetScaleY(), 4.0f);
    EXPECT_TRUE(renderer->IsRenderingHintEnabled(SPK::IRR::ERenderingHint::DepthTest));
    // The renderer does not mention depth writing, so this is its default and shows that depthTest
    // does not switch it on as well.
    EXPECT_FALSE(renderer->IsRenderingHintEnabled(SPK::IRR::ERenderingHint::DepthWrite));
    EXPECT_FALSE(renderer->IsRenderingHintEnabled(SPK::IRR::ERenderingHint::AlphaTest));
    EXPECT_FLOAT_EQ(renderer->GetAlphaTestThreshold(), 0.5f);
    EXPECT_EQ(renderer->GetTexture(), nullptr);
    // A renderer of another type leaves the group without one, but the group itself is still made.
    EXPECT_EQ(loader.CreateGroup("g", "", "r2", "*", "*", "*", nullptr)->GetRenderer(), nullptr);  // not a quad
    // The first text switches sorting off, so a second one is needed to show that the setting is
    // followed both ways.
    const CSparkLoader sorted(OneGroupText("<Model name=\"m\"/>", "enableSorting=\"True\""));
    EXPECT_TRUE(sorted.CreateGroup("g", "", "", "*", "*", "*", nullptr)->IsSortingEnabled());
}

TEST(ParticleBuilder, EveryCallMakesIndependentObjects) {
    // The zones in kTwoEmitters also serve the modifier: it is called "a" and so finds the zone
    // "a".
    const CSparkLoader loader(OneGroupText(
        std::string("<Model name=\"m\"/><Modifier name=\"a\"/><Renderer name=\"r\"/>") + kTwoEmitters));
    const auto first = loader.CreateGroup("g", "", "", "*", "*", "*", nullptr);
    const auto second = loader.CreateGroup("g", "", "", "*", "*", "*", nullptr);
    // GetModel gives a reference, so the addresses are compared; the other parts are compared as
    // pointers.
    EXPECT_NE(&first->GetModel(), &second->GetModel());
    EXPECT_NE(first->GetEmitters()[0], second->GetEmitters()[0]);
    EXPECT_NE(first->GetEmitters()[0]->GetZone(), second->GetEmitters()[0]->GetZone());
    EXPECT_NE(first->GetModifiers()[0], second->GetModifiers()[0]);
    EXPECT_NE(first->GetRenderer(), second->GetRenderer());
    // Moves the zone of emitter "a" in the first group only. If the groups shared anything of it,
    // the second would no longer report x = 1.
    first->GetEmitters()[0]->GetZone()->SetPosition({50, 0, 0});
    EXPECT_FLOAT_EQ(second->GetEmitters()[0]->GetZone()->GetPosition().X, 1.0f);
}

TEST(ParticleBuilder, GroupsOutliveTheirLoader) {
    std::shared_ptr<SPK::Group> group;
    {
        const CSparkLoader loader(VE::Test::ParticleFixture("effect.xml"));
        // The loader ends with this block, so every update below runs without the data the group
        // was made from.
        group = loader.CreateGroup("trail", "", "", "*", "*", "*", nullptr);
    }
    ASSERT_NE(group, nullptr);
    // 100 steps of 0.05 make 5 seconds, well beyond the longest life of 2, so old particles have
    // been dying and the number has settled.
    for (int i = 0; i < 100; ++i) group->Update(0.05f);
    EXPECT_GT(group->GetNbParticles(), 50u);  // 60 per second living 1 to 2 seconds
    // 300 is the capacity that the fixture gives to "trail".
    EXPECT_LE(group->GetNbParticles(), 300u);
    // Gravity in this fixture points to positive Y, so particles fall towards greater values and
    // the floor is an upper limit.
    for (size_t i = 0; i < group->GetNbParticles(); ++i) EXPECT_LE(group->GetParticle(i).position.Y, 90.0f);  // the floor
}
