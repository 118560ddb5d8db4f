// The loader of a scene's particle-effect file: groups by name, kinds by name, the preview
// settings, and what bad texts leave.

#include "particles/ParticleTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace QRT;
using VE::Test::OneGroupText;

// Feeds texts to CSparkLoader and checks the groups, objects and preview settings it holds
// afterwards. The Group children of the System element are kept by name, each group keeps its
// objects by kind and name, and a Preview child fills the preview settings. The cases go from a
// complete fixture through lookup, defaults and replacement to texts that are broken, lack the
// System element or come as UTF-16.
TEST(SparkLoader, ReadsEveryKindOfAFile) {
    const CSparkLoader loader(VE::Test::ParticleFixture("effect.xml"));
    ASSERT_EQ(loader.GetGroups().size(), 2u);
    const CGroupData* trail = loader.FindGroup("trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->capacity, 300);
    EXPECT_EQ(trail->gravity, irr::core::vector3df(0, 20, 0));
    EXPECT_EQ(trail->renderers.size(), 1u);
    EXPECT_EQ(trail->models.size(), 1u);
    EXPECT_EQ(trail->emitters.size(), 2u);
    EXPECT_EQ(trail->zones.size(), 3u);
    EXPECT_EQ(trail->modifiers.size(), 1u);
    EXPECT_EQ(trail->interpolators.size(), 1u);
    EXPECT_EQ(trail->FindRenderer("")->texture, "Spark.png");
    EXPECT_EQ(trail->FindModifier("floor")->type, Generated::EModifierType::Obstacle);
    EXPECT_EQ(loader.GetPreview().window_size, VE::TIntPair(640, 480));
    EXPECT_EQ(loader.GetPreview().background, "night.png");
}

TEST(SparkLoader, TheEmptyNameFindsTheFirstByNameAndOtherNamesMatchExactly) {
    // Both the groups and the renderers stand in the reverse of their name order, so an empty name
    // that took the first in the file would give "b" and "r2".
    const CSparkLoader loader("<System><Group name=\"b\"/><Group name=\"a\">"
                              "<Renderer name=\"r2\"/><Renderer name=\"r1\"/></Group></System>");
    ASSERT_NE(loader.FindGroup(""), nullptr);
    EXPECT_EQ(loader.FindGroup("")->name, "a");
    EXPECT_EQ(loader.FindGroup("A"), nullptr);
    EXPECT_EQ(loader.FindGroup("b")->name, "b");
    EXPECT_EQ(loader.FindGroup("a")->FindRenderer("")->name, "r1");
    EXPECT_EQ(loader.FindGroup("a")->FindRenderer("r3"), nullptr);
    // The empty name has nothing to fall on in a group without renderers, so it gives null like an
    // unknown name.
    EXPECT_EQ(loader.FindGroup("b")->FindRenderer(""), nullptr);
    EXPECT_EQ(CSparkLoader().FindGroup(""), nullptr);
}

TEST(SparkLoader, TextsWithoutASystemElementGiveNoGroupsAndKeepThePreviewAsMade) {
    // The last text has its element in lower case, which does not count as System.
    for (const char* text : {"<Group name=\"a\"/>", "", "not xml at all", "<system><Group name=\"a\"/></system>"}) {
        const CSparkLoader loader(text);
        EXPECT_TRUE(loader.GetGroups().empty()) << text;
        const CPreviewPreferences& preview = loader.GetPreview();
        // These are the values from construction. They differ from the defaults used when a System
        // element is read, so they show that the preview was not touched.
        EXPECT_EQ(preview.camera_zlimits, irr::core::vector2df(0.05f, 1000.0f)) << text;
        EXPECT_EQ(preview.window_size, VE::TIntPair(0, 0)) << text;
        EXPECT_FLOAT_EQ(preview.camera_fov, 90.0f);
        EXPECT_TRUE(preview.ortho);
    }
}

TEST(SparkLoader, ThePreviewTakesTheFileOrItsDefaults) {
    const CSparkLoader noPreview("<System/>");
    // A System element without a Preview still resets the settings: 1024;768 and zero limits take
    // the place of the constructed 0;0 and 0.05;1000.
    EXPECT_EQ(noPreview.GetPreview().window_size, VE::TIntPair(1024, 768));
    EXPECT_EQ(noPreview.GetPreview().camera_zlimits, irr::core::vector2df(0, 0));
    // Of two Preview elements the first counts, so the angle is 45 and not 10. The zero width is
    // kept as written and does not bring back the default.
    const CSparkLoader tall("<System><Preview window_size=\"0;768\" camera_fov=\"45\"/><Preview camera_fov=\"10\"/></System>");
    EXPECT_EQ(tall.GetPreview().window_size, VE::TIntPair(0, 768));
    EXPECT_FLOAT_EQ(tall.GetPreview().camera_fov, 45.0f);
}

TEST(SparkLoader, LaterGroupsOfANameReplaceEarlierOnesAndEarlierTextsStay) {
    CSparkLoader loader("<System><Group name=\"a\" capacity=\"1\"/><Group name=\"a\" capacity=\"2\"/></System>");
    EXPECT_EQ(loader.FindGroup("a")->capacity, 2);
    // Loading again adds to what is held: "b" is new and "a" is replaced, which makes two groups
    // and not three.
    loader.LoadText("<System><Group name=\"b\"/><Group name=\"a\" capacity=\"3\"/></System>");
    EXPECT_EQ(loader.GetGroups().size(), 2u);
    EXPECT_EQ(loader.FindGroup("a")->capacity, 3);
}

TEST(SparkLoader, KindsAreReadKindByKindWhateverTheirOrder) {
    // The zones are split by other kinds and an unknown element follows them; neither may cost a
    // known object.
    const CSparkLoader loader(OneGroupText("<Zone name=\"z\"/><Modifier name=\"m\"/><Renderer name=\"r\"/>"
                                           "<Zone name=\"z2\"/><Other name=\"x\"/>"));
    const CGroupData& group = *loader.FindGroup("g");
    EXPECT_EQ(group.zones.size(), 2u);
    EXPECT_EQ(group.renderers.size(), 1u);
    EXPECT_EQ(group.modifiers.size(), 1u);
}

TEST(SparkLoader, ABrokenFileIsLoggedAndGivesWhatCameBeforeTheFault) {
    // The loader reads its text in the constructor, so the capture has to exist before it.
    VE::Test::LogCapture log;
    const CSparkLoader loader("<System>\n<Group name=\"a\"/>\n<Group name=\"b\" capacity=\"5\">\n<Emitter name=");
    EXPECT_NE(log.Text().find("XML Error for particle effects -- "), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("line 4"), std::string::npos) << log.Text();
    EXPECT_NE(loader.FindGroup("a"), nullptr);
}

TEST(SparkLoader, ReadsUtf16TextsWithTheirMark) {
    const std::string utf8 = "<System><Group name=\"\xC3\xA9t\xC3\xA9\"/></System>";
    // FF FE is the little-endian byte order mark, so the loop below adds the low byte of each unit
    // first. The name goes in as UTF-16 and is looked up as UTF-8.
    std::string utf16 = "\xFF\xFE";
    for (const char16_t c : std::u16string(u"<System><Group name=\"\u00E9t\u00E9\"/></System>")) {
        utf16 += char(c & 0xFF);
        utf16 += char(c >> 8);
    }
    EXPECT_NE(CSparkLoader(utf16).FindGroup("\xC3\xA9t\xC3\xA9"), nullptr);
    EXPECT_NE(CSparkLoader(utf8).FindGroup("\xC3\xA9t\xC3\xA9"), nullptr);
}

TEST(SparkLoader, AReplacedObjectKeepsNothingOfTheEarlierOne) {
    const CSparkLoader loader(
        "<System><Group name=\"a\" capacity=\"5\"><Emitter name=\"e\" flow=\"5\" tank=\"3\"/>"
        "<Emitter name=\"e\" flow=\"2\"/></Group>"
        "<Group name=\"b\"><Zone name=\"z\"/></Group><Group name=\"b\"><Model name=\"m\"/></Group></System>");
    const CGroupData& a = *loader.FindGroup("a");
    EXPECT_FLOAT_EQ(a.FindEmitter("e")->flow, 2.0f);
    // The first emitter's 3 must not shine through; the second has no tank and gets the default.
    EXPECT_EQ(a.FindEmitter("e")->tank, 1);
    const CGroupData& b = *loader.FindGroup("b");
    // The second "b" replaces the whole group and is not merged into the first, so the zone is
    // gone.
    EXPECT_TRUE(b.zones.empty());
    EXPECT_EQ(b.models.size(), 1u);
    EXPECT_EQ(b.capacity, 2100);
}

TEST(SparkLoader, ObjectsAreKeptUnderTheNameTheirPropertySays) {
    const CSparkLoader loader(OneGroupText("<Emitter flow=\"3\"><Attr id=\"name\">e</Attr></Emitter>"
                                           "<Zone position=\"1\" name=\"z\"/><Zone position=\"2\"/>"));
    const CGroupData& group = *loader.FindGroup("g");
    ASSERT_NE(group.FindEmitter("e"), nullptr);
    EXPECT_FLOAT_EQ(group.FindEmitter("e")->flow, 3.0f);
    EXPECT_EQ(group.FindZone("z")->position.X, 1.0f);
    // Looks in the map itself, because FindZone("") would return the first zone whatever its name.
    ASSERT_NE(group.zones.find(""), group.zones.end());
    EXPECT_EQ(group.zones.at("").position.X, 2.0f);
}
