/*
 * Loads the generated models from small XML texts and checks the fields they end up with, then
 * builds models in code and checks what they write. The loading tests parse one element, call Load
 * and read the public fields, so they pin conversions, fallbacks and the values of absent
 * attributes. The constructed cases skip XML input: a factory makes a model, SavedText saves it,
 * and the whole text is compared, a thrown message included. A test that calls ParseXml twice
 * reuses its document, and the second parse discards the first element.
 */
#include "generated/MDependency.h"
#include "generated/MEffectBase.h"
#include "generated/MQuest.h"
#include "generated/MScene.h"
#include "generated/MSoundEvent.h"
#include "generated/MTexture.h"
#include "generated/MWidget.h"
#include "generated/TextureInfo.h"
#include "ModelTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace VE;
using namespace Generated;
using VE::Test::ParseXml;
using VE::Test::SavedText;

namespace {

// A macro rather than a constant, because the expected texts below are built by joining adjacent
// string literals, which works with literals only.
#define NUL "00000000-0000-0000-0000-000000000000"

// The angle is given in degrees and held in radians: 90 becomes pi/2, about 1.5707964, compared
// with a tolerance because it is a float. Points are separated by blanks and the two numbers of a
// point by a semicolon, so '1;2 3;4' is two points.
TEST(ModelValues, WidgetFieldsHoldTheConvertedValues) {
    pugi::xml_document doc;
    MWidget w;
    w.Load(ParseXml(doc, "<Widget angle='90' rgba='255;128;0;64' area='1;2 3;4' blend='lit' tex_filter='false'/>"));
    EXPECT_NEAR(w.angle, 1.5707964f, 1e-6f);
    // The extra parentheses keep the commas of the braced colour from being taken as separators of
    // macro arguments.
    EXPECT_EQ(w.rgba, (TColor_t{255, 128, 0, 64}));
    // An ASSERT, so that the test stops here instead of indexing past the end of a shorter list.
    ASSERT_EQ(w.area.size(), 2u);
    EXPECT_EQ(w.area[1], irr::core::vector2df(3, 4));
    EXPECT_EQ(w.blend, EBlendingMode::Lighten);
    EXPECT_EQ(w.tex_filter, ETextureFilteringMode::Off);
    // Neither shade nor vis is in the element: both are true when absent.
    EXPECT_TRUE(w.shade);
    EXPECT_TRUE(w.vis);
}

// The times are kept as the whole numbers in the text, with no scaling: '250' is 250. The absent
// a_end reads as 1.
TEST(ModelValues, AnimatorTimesAreMilliseconds) {
    pugi::xml_document doc;
    MEffectBase a;
    a.Load(ParseXml(doc, "<Animator animatortype='envelope' start='250' duration='1000' envelope='oscil'/>"));
    EXPECT_EQ(a.start, 250u);
    EXPECT_EQ(a.duration, 1000u);
    EXPECT_EQ(a.animatortype, EAnimatorType::Envelope);
    EXPECT_EQ(a.envelope, EnvelopeType::Oscil);
    EXPECT_EQ(a.a_end, 1.0f);
}

// A scene type that is not matched, here the upper-case 'HO', gives None and does not throw. The
// second Load goes into the same model, so it also shows that None is replaced once a text
// matches.
TEST(ModelValues, SceneEnumsMatchExactly) {
    pugi::xml_document doc;
    MScene s;
    s.Load(ParseXml(doc, "<Scene scenetype='HO' hint='false' order='-1'/>"));
    EXPECT_EQ(s.scenetype, SceneType::None);
    EXPECT_EQ(s.hint, HintMode::False);
    EXPECT_EQ(s.order, -1);
    EXPECT_EQ(s.dragdropmodedistance, 20.0f);
    s.Load(ParseXml(doc, "<Scene scenetype='cardinal_ho'/>"));
    EXPECT_EQ(s.scenetype, SceneType::CardinalHo);
}

// An attribute given explicitly but equal to its default is dropped on saving, as '20.0', '-1' and
// 'False' are here, while a mode is written even when it is auto. The searches run over the whole
// text, so a different key that contains "order" would fail the test too.
TEST(ModelValues, SceneDefaultsAreNotWrittenButModesAre) {
    pugi::xml_document doc;
    MScene s;
    s.Load(ParseXml(doc, "<Scene dragdropmodedistance='20.0' order='-1' hint='auto' pk_amorphous='False'/>"));
    const std::string written = SavedText(s);
    EXPECT_NE(written.find("hint=auto"), std::string::npos);
    EXPECT_EQ(written.find("dragdropmodedistance"), std::string::npos);
    EXPECT_EQ(written.find("order"), std::string::npos);
    EXPECT_EQ(written.find("pk_amorphous"), std::string::npos);
}

// An unmatched objective falls back to None without an exception, unlike a texture's format, which
// throws.
TEST(ModelValues, QuestObjectiveFallsBackToNone) {
    pugi::xml_document doc;
    MQuest q;
    q.Load(ParseXml(doc, "<Quest obj='Click'/>"));
    EXPECT_EQ(q.obj, ObjectiveType::None);
    q.Load(ParseXml(doc, "<Quest obj='conditional'/>"));
    EXPECT_EQ(q.obj, ObjectiveType::Conditional);
}

TEST(ModelValues, TextureSizeIsWidthThenHeight) {
    pugi::xml_document doc;
    MTexture t;
    t.Load(ParseXml(doc, "<Texture rawsz='512;256' format='jpg24'/>"));
    EXPECT_EQ(t.rawsz.Width, 512);
    EXPECT_EQ(t.rawsz.Height, 256);
    EXPECT_EQ(t.format, Format::Jpg24);
    EXPECT_TRUE(t.prmlt);
}

// Load assigns fields as it goes and does not roll back. The bad format throws after file and
// rawsz have been set and before _title is reached, so the model is left with new and old values
// mixed; a caller that catches the exception must not take it for the earlier state.
TEST(ModelValues, TextureThatFailsKeepsWhatWasReadBeforeTheFormat) {
    pugi::xml_document doc;
    MTexture t;
    t._title = "earlier";
    EXPECT_THROW(t.Load(ParseXml(doc, "<Texture file='a' rawsz='4;4' format='jpg24+' _title='later'/>")), XXmlError);
    EXPECT_EQ(t.file, "a");
    EXPECT_EQ(t.rawsz.Width, 4);
    EXPECT_EQ(t._title, "earlier");
}

// The folder given to the constructor is put before the file name with a slash between them;
// without a folder the path is the file name alone. The second object loads the same element,
// which is still owned by doc.
TEST(ModelValues, TexturePathJoinsFolderAndFile) {
    pugi::xml_document doc;
    CTextureInfo info("data/locations/loc/hall/tex");
    info.Load(ParseXml(doc, "<Texture file='door' format='dxt1'/>"));
    EXPECT_EQ(info.GetPath().GetString(), "data/locations/loc/hall/tex/door");
    CTextureInfo loose;
    loose.Load(doc.first_child());
    EXPECT_EQ(loose.GetPath().GetString(), "door");
}

// Present and absent attributes act differently on a model that already has values: the two old
// points give way to the one loaded, not three in total, while the tags stay because the element
// has none.
TEST(ModelValues, LoadingReplacesPointsAndKeepsTagsWhenAbsent) {
    pugi::xml_document doc;
    Generated::MWidget w;
    w.area = {{9, 9}, {8, 8}};
    w._tags = {"old"};
    w.Load(ParseXml(doc, "<Widget area='1;1'/>"));
    EXPECT_EQ(w.area.size(), 1u);
    EXPECT_EQ(w._tags, TTagSet{"old"});
}

// Holds a factory instead of a model, since the test framework copies its parameters and a
// unique_ptr can't be copied.
struct ConstructedCase {
    const char* name;
    std::function<std::unique_ptr<ISerializable>()> make;
    const char* written;
};

class ModelConstructed : public ::testing::TestWithParam<ConstructedCase> {};

// The temporary pointer lives until the end of the full expression, so the model is still there
// while SavedText reads it.
TEST_P(ModelConstructed, WritesOnlyWhatItsRulesSay) { EXPECT_EQ(SavedText(*GetParam().make()), GetParam().written); }

// Wraps a change to a default-made model as a factory. TModel has to be named by the caller and
// TChange is deduced; the unique_ptr to the model converts to one of ISerializable when the
// std::function returns it.
template <class TModel, class TChange>
std::function<std::unique_ptr<ISerializable>()> Made(TChange change) {
    // Captured by value because the returned function outlives the parameter. The lambda is not
    // mutable, so the change must be callable as a const object.
    return [change] {
        auto model = std::make_unique<TModel>();
        change(*model);
        return model;
    };
}
// Generic, so the one object serves for the different model types.
const auto kNoChange = [](auto&) {};

// The first three rows pin the texts of untouched models; the rest cast a number to an enum that
// has no name for it. Saving writes attributes in the model's order and stops at the bad one, so
// the text also shows that order: a bad blend ends after angle=0, while a bad tex_filter still has
// blend=norm before the message. Adding or moving a written attribute of a model means updating
// its rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelConstructed,
    ::testing::Values(
        ConstructedCase{"Quest", Made<MQuest>(kNoChange),
                        "uid=" NUL " | scene=" NUL " | award=" NUL " | multiuse_target=" NUL " | obj=none | "
                        "endsceneuid=" NUL " | _xy=0;0"},
        ConstructedCase{"Widget", Made<MWidget>(kNoChange),
                        "uid=" NUL " | xy=0;0 | pivot=0;0 | size=0;0 | scale=0;0 | angle=0 | blend=norm | "
                        "tex_filter=auto | rgba=0;0;0;0 | img=" NUL " | rollimg=" NUL},
        ConstructedCase{"Scene", Made<MScene>(kNoChange),
                        "uid=" NUL " | skipcomics=auto | hint=auto | skip=auto | help=auto | inventory=auto | "
                        "strategy=auto | scenetype=none | frmsize=0;0 | pk_effect=popup | pk_zoom_start=0;0 | "
                        "pk_origin=0;0 | _parentuid=" NUL " | prev_ho_scene_uid=" NUL},
        ConstructedCase{"WidgetBadBlending", Made<MWidget>([](MWidget& w) { w.blend = EBlendingMode(5); }),
                        "uid=" NUL " | xy=0;0 | pivot=0;0 | size=0;0 | scale=0;0 | angle=0 | "
                        "throws: Bad value for 'Blending'"},
        ConstructedCase{"WidgetBadFiltering",
                        Made<MWidget>([](MWidget& w) { w.tex_filter = ETextureFilteringMode(-1); }),
                        "uid=" NUL " | xy=0;0 | pivot=0;0 | size=0;0 | scale=0;0 | angle=0 | blend=norm | "
                        "throws: Bad value for 'TextureFilteringMode'"},
        ConstructedCase{"QuestBadObjective", Made<MQuest>([](MQuest& q) { q.obj = ObjectiveType(12); }),
                        "uid=" NUL " | scene=" NUL " | award=" NUL " | multiuse_target=" NUL
                        " | throws: Bad value for 'ObjectiveType'"},
        ConstructedCase{"SceneBadMode", Made<MScene>([](MScene& s) { s.strategy = StrategyMode(3); }),
                        "uid=" NUL " | skipcomics=auto | hint=auto | skip=auto | help=auto | inventory=auto | "
                        "throws: Bad value for 'StrategyMode'"},
        ConstructedCase{"TextureBadFormat", Made<MTexture>([](MTexture& t) { t.format = Format(5); }),
                        "uid=" NUL " | rawsz=0;0 | resize=0;0 | border=0;0 | throws: Bad value for 'Format'"},
        ConstructedCase{"SoundBadEnvironment", Made<MSoundEvent>([](MSoundEvent& s) { s.env = EnvType(3); }),
                        "uid=" NUL " | soundtype=effect | throws: Bad value for 'EnvType'"},
        ConstructedCase{"DependencyBadAction", Made<MDependency>([](MDependency& d) { d.action = Action(9); }),
                        "uid=" NUL " | parentuid=" NUL " | override=calc | repeat=always | throws: Bad value for 'Action'"},
        ConstructedCase{"AnimatorBadField",
                        Made<MEffectBase>([](MEffectBase& a) { a.animatorfield = EAnimatorField(13); }),
                        "uid=" NUL " | scene_uid=" NUL " | next=" NUL " | animatortype=bad_animator_type | "
                        "throws: Bad value for 'AnimatorField'"}),
    VE::Test::RowName());

}  // namespace
