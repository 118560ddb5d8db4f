/*
 * Checks how the font table takes in definitions: one entry per id, what stays registered when a
 * definition or page picture is absent, and when an entry is dropped. The tests put definition
 * text and, where needed, page pictures into the in-memory pack, load the font, then look at the
 * table and the log. Pictures go into the pack first, since loading the font reads them. A font
 * that did not load can still be registered, so finding an id does not prove that it has pages.
 */
#include "FontFixtures.h"

#include "core/LogWriter.h"
#include "resources/BitmapFont.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

using namespace VE;
using VE::Test::MonoFontDef;

namespace {

class FontManagerTest : public VE::Test::FontTest {
protected:
    std::string AppLog() { return env.log.Text(); }
};

}  // namespace

TEST_F(FontManagerTest, LoadsOncePerId) {
    LoadFont("mono", MonoFontDef());
    CBitmapFont* first = CFontManager::FindFont("mono");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSize(), 20);

    // The second definition has another size, 40, so a reload under the same id would show up in
    // GetSize as well as in the pointer.
    env.pack.Add("data/fonts/other.fnt", "info size=40\nchar id=65 x=0 y=0\n");
    CFontManager::LoadFont("mono", "data/fonts/other.fnt");
    EXPECT_EQ(CFontManager::FindFont("mono"), first);
    EXPECT_EQ(first->GetSize(), 20);
    GetAppLog();
    EXPECT_EQ(env.log.Count("[FONT] Loading font id=mono file=data/fonts/mono.fnt"), 1u);
    // The shorter text matches a load of any file. One match here and one for the full line above
    // mean that other.fnt was not even started.
    EXPECT_EQ(env.log.Count("[FONT] Loading font"), 1u);
}

TEST_F(FontManagerTest, UnknownIdFindsNothing) {
    EXPECT_EQ(CFontManager::FindFont("nothing"), nullptr);
    EXPECT_EQ(CFontManager::FindFont(""), nullptr);
}

// Callers get a font of size 0 rather than null, so a null check alone does not reveal a missing
// file.
TEST_F(FontManagerTest, MissingDefinitionRegistersAnEmptyFont) {
    CFontManager::LoadFont("gone", "data/fonts/gone.fnt");
    CBitmapFont* font = CFontManager::FindFont("gone");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetSize(), 0);
    const std::string log = AppLog();
    EXPECT_NE(log.find("BitmapFont::Load id=data/fonts/gone.fnt fontdef_size=0"), std::string::npos);
    EXPECT_NE(log.find("CBitmapFontBmfont::LoadFont id=data/fonts/gone.fnt not loaded."), std::string::npos);
}

TEST_F(FontManagerTest, FontWithoutPagesIsRegisteredAsNotLoaded) {
    LoadFont("mono", MonoFontDef());
    ASSERT_NE(CFontManager::FindFont("mono"), nullptr);
    EXPECT_NE(AppLog().find("CBitmapFontBmfont::LoadFont id=data/fonts/mono.fnt not loaded."), std::string::npos);
}

// Here the entry is removed, unlike with a missing page picture, where the font stays in the table
// without pages.
TEST_F(FontManagerTest, NonPngPageDropsTheFontAndAllowsAnotherTry) {
    LoadFont("bad", MonoFontDef("page id=0 file=\"bad_0.dds\"\n"));
    EXPECT_EQ(CFontManager::FindFont("bad"), nullptr);
    const std::string log = AppLog();
    EXPECT_NE(log.find("CFontManager::LoadFont"), std::string::npos);
    EXPECT_NE(log.find("[ERROR]"), std::string::npos);
    // The log names the method that failed but not the reason.
    EXPECT_EQ(log.find("Font texture must be in PNG format"), std::string::npos);

    // The same id is free again after the failure. This definition has no page line, so it
    // registers.
    LoadFont("bad", MonoFontDef());
    EXPECT_NE(CFontManager::FindFont("bad"), nullptr);
}

TEST_F(FontManagerTest, ClearDestroysEveryFont) {
    LoadFont("mono", MonoFontDef());
    CFontManager::Clear();
    EXPECT_EQ(CFontManager::FindFont("mono"), nullptr);
}

struct PageFileCase {
    const char* name;
    const char* pageLine;
};

class FontManagerPage : public FontManagerTest, public ::testing::WithParamInterface<PageFileCase> {};

// The log must not contain "not loaded.", which is what a font without any page leaves there.
TEST_P(FontManagerPage, PagePictureIsLookedUpWithoutItsExtension) {
    irr::video::IImage* image =
        VE::Test::SolidImage(env.driver, irr::video::ECF_A8R8G8B8, 16, 16, irr::video::SColor(255, 255, 255, 255));
    env.AddImage("data/fonts/mono_0.png", image, "page.png");
    image->drop();
    LoadFont("mono", MonoFontDef(GetParam().pageLine));
    CBitmapFont* font = CFontManager::FindFont("mono");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetPageCount(), 1);
    EXPECT_EQ(AppLog().find("not loaded."), std::string::npos);
}

// The unquoted row ends in \r\n: the carriage return must not become part of the file name, or the
// picture would not be found.
INSTANTIATE_TEST_SUITE_P(Cases, FontManagerPage,
                         ::testing::Values(PageFileCase{"Quoted", "page id=0 file=\"mono_0.png\"\n"},
                                           PageFileCase{"Unquoted", "page id=0 file=mono_0.png\r\n"}),
                         VE::Test::RowName());

// The page name loses its .png and the DDS is tried first. As that file exists but cannot be
// decoded, the page is lost: the good PNG beside it is not used instead, and the count stays 0.
TEST_F(FontManagerTest, DdsOfThePageNameIsTriedBeforeThePng) {
    irr::video::IImage* image =
        VE::Test::SolidImage(env.driver, irr::video::ECF_A8R8G8B8, 16, 16, irr::video::SColor(255, 255, 255, 255));
    env.AddImage("data/fonts/mono_0.png", image, "page.png");
    image->drop();
    env.pack.Add("data/fonts/mono_0.dds", "not a DDS picture");
    LoadFont("mono", MonoFontDef("page id=0 file=\"mono_0.png\"\n"));
    EXPECT_EQ(CFontManager::FindFont("mono")->GetPageCount(), 0);
    EXPECT_NE(AppLog().find("data/fonts/mono_0.dds"), std::string::npos);
}

TEST_F(FontManagerTest, PageThatDoesNotLoadAddsNoPage) {
    LoadFont("mono", MonoFontDef("page id=0 file=\"missing_0.png\"\n"));
    CBitmapFont* font = CFontManager::FindFont("mono");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetPageCount(), 0);
    EXPECT_NE(AppLog().find("CBitmapFontBmfont::LoadFont id=data/fonts/mono.fnt not loaded."), std::string::npos);
}
