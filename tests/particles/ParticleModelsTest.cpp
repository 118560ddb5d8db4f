// The particle-effect file's value rules and the models' writing.

#include "particles/ParticleTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <functional>

using namespace QRT;
using namespace Generated;
using VE::Test::OneGroupText;
using VE::Test::SavedParticleText;

namespace {

// Checks how the attribute texts of a particle-effect file turn into typed values, and how the
// models turn back into attributes. The reading half is a table: a row gives the XML for one group
// "g", the parameterised test wraps it with OneGroupText, loads it and hands the resulting
// CGroupData to the row's own check. The writing half needs no file: it sets fields on models and
// compares the line that SavedParticleText makes of their Save, including what had been written
// when an exception stopped it.
struct TReadRow {
    const char* name;
    std::string children;       // of group "g"
    // Pasted into the Group start tag after its name, so it has to be well-formed attribute text
    // or empty.
    std::string groupAttributes;
    std::function<void(const CGroupData&)> check;
};

class ParticleValueReading : public ::testing::TestWithParam<TReadRow> {};

// The checks use the results of the Find calls without testing them for null, so a name used in a
// check must also stand in that row's children. The first two rows fix the vector rules: "1;;3"
// loses its empty piece, so 3 moves up to Y, and "1; 2; 3" is cut at the first blank, which leaves
// only the 1.
const TReadRow kReadRows[] = {
    {"EmptyVectorPiecesAreDropped", "", "gravity=\"1;;3\"",
     [](const CGroupData& g) { EXPECT_EQ(g.gravity, irr::core::vector3df(1, 3, 0)); }},
    {"AVectorEndsAtTheFirstBlank", "", "gravity=\"1; 2; 3\"",
     [](const CGroupData& g) { EXPECT_EQ(g.gravity, irr::core::vector3df(1, 0, 0)); }},
    {"MissingComponentsAreZero", "<Zone name=\"z\" position=\"5\"/><Renderer name=\"r\" scale=\"\"/>", "",
     [](const CGroupData& g) {
         EXPECT_EQ(g.FindZone("z")->position, irr::core::vector3df(5, 0, 0));
         // An empty text has no pieces, so both components stay zero.
         EXPECT_EQ(g.FindRenderer("r")->scale, irr::core::vector2df(0, 0));
     }},
    {"TheAttributeWinsOverAnAttrChildEvenWhenEmpty",
     "<Emitter name=\"e\" flow=\"\"><Attr id=\"flow\">5</Attr><Attr id=\"tank\">7</Attr></Emitter>", "",
     [](const CGroupData& g) {
         // The flow attribute is there but empty, so it hides the child's 5 and reads as 0. There
         // is no tank attribute, so the child's 7 counts.
         EXPECT_FLOAT_EQ(g.FindEmitter("e")->flow, 0.0f);
         EXPECT_EQ(g.FindEmitter("e")->tank, 7);
     }},
    {"AnEmptyAttrIsPresentAndEmpty", "<Emitter name=\"e\"><Attr id=\"flow\"/><Attr id=\"active\"></Attr></Emitter>",
     "",
     [](const CGroupData& g) {
         EXPECT_FLOAT_EQ(g.FindEmitter("e")->flow, 0.0f);
         EXPECT_FALSE(g.FindEmitter("e")->active);
     }},
    {"AnAttrTakesCData", "<Emitter name=\"e\"><Attr id=\"flow\"><![CDATA[2.5]]></Attr></Emitter>", "",
     [](const CGroupData& g) { EXPECT_FLOAT_EQ(g.FindEmitter("e")->flow, 2.5f); }},
    {"EnumTextsOutsideTheTableTakeTheDefault",
     "<Renderer name=\"a\" type=\"bogus\"/><Renderer name=\"b\" type=\"\" blending=\"add\"/>"
     "<Modifier name=\"m\"/><Modifier name=\"v\" type=\"Vortex\"/><Zone name=\"z\"/>",
     "",
     [](const CGroupData& g) {
         EXPECT_EQ(g.FindRenderer("a")->type, ERendererType::IrrQuad);
         EXPECT_EQ(g.FindRenderer("b")->type, ERendererType::IrrQuad);
         // An unknown type on an element does not disturb its other enums; blending is still read.
         EXPECT_EQ(g.FindRenderer("b")->blending, ERendererBlending::Add);
         EXPECT_EQ(g.FindModifier("m")->type, EModifierType::Destroyer);
         // Enum texts match with their case: "vortex" would be a vortex, while "Vortex" is not in
         // the table and falls back like a missing type.
         EXPECT_EQ(g.FindModifier("v")->type, EModifierType::Destroyer);
         EXPECT_EQ(g.FindZone("z")->zonetype, EZoneType::Point);
     }},
    {"OnlyTheBoolWordsReadTrue",
     "<Emitter name=\"a\" active=\"TRUE\"/><Emitter name=\"b\" active=\"Yes\"/><Emitter name=\"c\" active=\"False\"/>"
     "<Emitter name=\"d\" active=\"on\" normInverted=\"y\"/>",
     "",
     [](const CGroupData& g) {
         // Words in capitals or with a capital such as "TRUE" and "Yes" are not among the true
         // words, while "on" and "y" are. Whatever is not recognised reads as false and not as an
         // error.
         EXPECT_FALSE(g.FindEmitter("a")->active);
         EXPECT_FALSE(g.FindEmitter("b")->active);
         EXPECT_FALSE(g.FindEmitter("c")->active);
         EXPECT_TRUE(g.FindEmitter("d")->active);
         EXPECT_TRUE(g.FindEmitter("d")->normInverted);
     }},
    {"NumbersReadTheirLeadingDigits", "<Emitter name=\"e\" flow=\"abc\"/>", "capacity=\"12abc\"",
     [](const CGroupData& g) {
         EXPECT_EQ(g.capacity, 12);
         EXPECT_FLOAT_EQ(g.FindEmitter("e")->flow, 0.0f);
     }},
    {"ListsSplitAtBlanksOnly",
     "<Model name=\"a\" param_Size=\"1  2\" param_Red=\"1;2\" param_TextureIndex=\"3 x 4\"/>", "",
     [](const CGroupData& g) {
         EXPECT_EQ(g.FindModel("a")->param_Size, (std::vector<float>{1, 2}));
         // The semicolon does not split a list, so "1;2" is a single item, and reading its number
         // stops after the 1.
         EXPECT_EQ(g.FindModel("a")->param_Red, (std::vector<float>{1}));
         // An item that is no number still keeps its place as 0, so the 4 stays third.
         EXPECT_EQ(g.FindModel("a")->param_TextureIndex, (std::vector<int32_t>{3, 0, 4}));
     }},
    {"AGraphIsPointsSeparatedByBlanks", "<Interpolator name=\"i\" graph=\"0;1 0.5;;2 1\"/>", "",
     [](const CGroupData& g) {
         // Blanks split the text into three points, then each point follows the vector rules:
         // "0.5;;2" drops its empty piece and gives 0.5 and 2, and "1" has no second piece and
         // gives 1 and 0.
         const VE::TPointList expected{{0, 1}, {0.5f, 2}, {1, 0}};
         EXPECT_EQ(g.FindInterpolator("i")->graph, expected);
     }},
    {"AttributeWhiteSpaceIsTrimmed", "<Emitter name=\"e\" flow=\"  2.5  \" force=\" 1;2 \"/>", "",
     [](const CGroupData& g) {
         EXPECT_FLOAT_EQ(g.FindEmitter("e")->flow, 2.5f);
         // The outer blanks go before the vector is read; otherwise the leading blank of " 1;2 "
         // would end it at once.
         EXPECT_EQ(g.FindEmitter("e")->force, irr::core::vector2df(1, 2));
     }},
    {"TheLaterOfTwoSameNamesReplacesTheEarlier",
     "<Emitter name=\"e\" flow=\"1\"/><Emitter name=\"e\" flow=\"2\"/>", "",
     [](const CGroupData& g) {
         EXPECT_EQ(g.emitters.size(), 1u);
         EXPECT_FLOAT_EQ(g.FindEmitter("e")->flow, 2.0f);
     }},
    {"AbsentPropertiesTakeTheirDefaults", "<Modifier name=\"m\"/><Renderer name=\"r\"/>", "",
     [](const CGroupData& g) {
         const CModifierData& m = *g.FindModifier("m");
         EXPECT_TRUE(m.active && m.localToSystem && m.vortex_EnableKilling);
         EXPECT_EQ(m.trigger, 1);
         EXPECT_FLOAT_EQ(m.vortex_RotationSpeed, 1.0f);
         EXPECT_EQ(m.linearForce_FactorParam, EParameterName::ErrorBadParam);
         EXPECT_FLOAT_EQ(g.FindRenderer("r")->alphaTestThreshold, 0.05f);
         EXPECT_EQ(g.capacity, 2100);
     }},
};

INSTANTIATE_TEST_SUITE_P(Rules, ParticleValueReading, ::testing::ValuesIn(kReadRows), VE::Test::RowName());

TEST_P(ParticleValueReading, Reads) {
    const CSparkLoader loader(OneGroupText(GetParam().children, GetParam().groupAttributes));
    const CGroupData* group = loader.FindGroup("g");
    // The check takes a reference, so the test has to stop here when the group was not read.
    ASSERT_NE(group, nullptr);
    GetParam().check(*group);
}

}  // namespace

TEST(ParticleModelWriting, DefaultsWriteOnlyWhatIsAlwaysWritten) {
    // Enums, vectors and the zone's sphere_Radius are written even when nothing was set. The
    // comparisons are exact, so an extra attribute or another order fails them too.
    EXPECT_EQ(SavedParticleText(MRenderer()), "type=irrQuad | blending=none | scale=0;0 | irrq_atlasDimensions=0;0");
    EXPECT_EQ(SavedParticleText(MZone()),
              "position=0;0;0 | zonetype=point | aabox_Dimension=0;0;0 | line_Bound1=0;0;0 | line_Bound2=0;0;0 | "
              "normal=0;0;0 | ring_RadiusMinMax=0;0 | sphere_Radius=0");
    EXPECT_EQ(SavedParticleText(MGroup()), "gravity=0;0;0");
}

TEST(ParticleModelWriting, ChangedValuesAndListsAreWrittenInTableOrder) {
    // The fields are set in another order than they are written: active is set last but comes out
    // before flow and tank.
    MEmitter emitter;
    emitter.name = "e";
    emitter.flow = 2.5f;
    // Zero has to be written, because an emitter read without a tank gets 1.
    emitter.tank = 0;
    emitter.active = false;
    EXPECT_EQ(SavedParticleText(emitter),
              "name=e | emitterType=normal | active=False | direction=0;0;0 | force=0;0 | flow=2.5 | tank=0 | "
              "sphericAngles=0;0");
    MModel model;
    // List items are joined by one blank, the same separator at which the reader splits them.
    model.param_Size = {1, 2.5f};
    model.param_TextureIndex = {3, 4};
    model.immortal = true;
    EXPECT_EQ(SavedParticleText(model), "immortal=True | lifeTimeMinMax=0;0 | param_Size=1 2.5 | param_TextureIndex=3 4");
    MInterpolator curve;
    // Points are written with a semicolon inside and a blank between them, which is the form the
    // graph reader takes.
    curve.graph = {{0, 1}, {0.5f, 2}};
    EXPECT_EQ(SavedParticleText(curve),
              "attachedTo=error-bad-param | dataSource=points | ipl_type=life | graph=0;1 0.5;2 | sin_Amplitude=0;0 | "
              "sin_Offset=0;0");
    MPreviewPreferences preview;
    preview.window_size = VE::TIntPair(800, 600);
    EXPECT_EQ(SavedParticleText(preview),
              "camera_pos=0;0;0 | camera_target=0;0;0 | camera_zlimits=0;0 | window_size=800;600");
}

TEST(ParticleModelWriting, AnEnumValueOutsideItsTableThrowsItsMessageAfterWhatCameBefore) {
    struct TRow {
        std::function<std::string()> save;
        const char* expected;
    };
    // Casts 99, a value outside the enum tables used here, to the field's own enum type. Inside
    // the lambda decltype(field) is a reference type, so the reference has to be removed before
    // the cast.
    const auto bad = [](auto& field) { field = std::remove_reference_t<decltype(field)>(99); };
    // Each row spoils a single field of a fresh model, so the message shows which enum's table
    // refused it. Where a row names an attribute before the throw, that attribute must be the last
    // one written: a bad blending still leaves type=irrQuad in front.
    const TRow rows[] = {
        {[&] { MRenderer m; bad(m.type); return SavedParticleText(m); }, " | throws: Bad value for '_RendererType'"},
        {[&] { MRenderer m; bad(m.blending); return SavedParticleText(m); }, "type=irrQuad | throws: Bad value for '_BlendingMode'"},
        {[&] { MEmitter m; bad(m.emitterType); return SavedParticleText(m); }, " | throws: Bad value for '_EmitterType'"},
        {[&] { MZone m; bad(m.zonetype); return SavedParticleText(m); }, "position=0;0;0 | throws: Bad value for '_ZoneType'"},
        {[&] { MModifier m; bad(m.type); return SavedParticleText(m); }, " | throws: Bad value for '_Type'"},
        {[&] { MModifier m; bad(m.linearForce_FactorType); return SavedParticleText(m); }, "throws: Bad value for '_LinearForce_FactorType'"},
        {[&] { MModifier m; bad(m.linearForce_FactorParam); return SavedParticleText(m); }, "throws: Bad value for '_LinearForce_FactorParam'"},
        {[&] { MInterpolator m; bad(m.attachedTo); return SavedParticleText(m); }, " | throws: Bad value for '_AttachedTo'"},
        {[&] { MInterpolator m; bad(m.dataSource); return SavedParticleText(m); }, "attachedTo=error-bad-param | throws: Bad value for '_DataSource'"},
        {[&] { MInterpolator m; bad(m.ipl_type); return SavedParticleText(m); }, "dataSource=points | throws: Bad value for '_InterpolationType'"},
    };
    for (const TRow& row : rows) {
        const std::string text = row.save();
        // This is a search within the text, so attributes ahead of the expected part do not
        // matter; the whole text is printed on failure.
        EXPECT_NE(text.find(row.expected), std::string::npos) << text;
    }
}

TEST(ParticleModelWriting, TheErrorTextIsItsMessage) {
    const XXmlError error("Bad value for '_Type'");
    // SavedParticleText reads message directly, so both ways to the text have to agree.
    EXPECT_EQ(error.message, "Bad value for '_Type'");
    EXPECT_STREQ(error.what(), "Bad value for '_Type'");
}
