#include "FontFixtures.h"

#include "core/LogWriter.h"
#include "resources/BitmapFont.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace VE;
using VE::Test::MonoFontDef;

namespace {

class FontManagerTest : public VE::Test::FontTest {
protected:
    FontManagerTest() { CreateLogWriters(logs.Path(), "AppLog.html", "QuestLog.html"); }

    std::string AppLog() const {
        std::ifstream in(logs.Path() + "/AppLog.html");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static size_t Count(const std::string& text, const std::string& piece) {
        size_t count = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
        return count;
    }

    VE::Test::TempDir logs;
};

}  // namespace

TEST_F(FontManagerTest, LoadsOncePerId) {
    LoadFont("mono", MonoFontDef());
    CBitmapFont* first = CFontManager::FindFont("mono");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSize(), 20);

    pack.Add("data/fonts/other.fnt", "info size=40\nchar id=65 x=0 y=0\n");
    CFontManager::LoadFont("mono", "data/fonts/other.fnt");
    EXPECT_EQ(CFontManager::FindFont("mono"), first);
    EXPECT_EQ(first->GetSize(), 20);
    GetAppLog();
    EXPECT_EQ(Count(AppLog(), "[FONT] Loading font id=mono file=data/fonts/mono.fnt"), 1u);
    EXPECT_EQ(Count(AppLog(), "[FONT] Loading font"), 1u);
}

TEST_F(FontManagerTest, UnknownIdFindsNothing) {
    EXPECT_EQ(CFontManager::FindFont("nothing"), nullptr);
    EXPECT_EQ(CFontManager::FindFont(""), nullptr);
}

TEST_F(FontManagerTest, MissingDefinitionRegistersAnEmptyFont) {
    CFontManager::LoadFont("gone", "data/fonts/gone.fnt");
    CBitmapFont* font = CFontManager::FindFont("gone");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetSize(), 0);
    GetAppLog();
    const std::string log = AppLog();
    EXPECT_NE(log.find("BitmapFont::Load id=data/fonts/gone.fnt fontdef_size=0"), std::string::npos);
    EXPECT_NE(log.find("CBitmapFontBmfont::LoadFont id=data/fonts/gone.fnt not loaded."), std::string::npos);
}

TEST_F(FontManagerTest, FontWithoutPagesIsRegisteredAsNotLoaded) {
    LoadFont("mono", MonoFontDef());
    ASSERT_NE(CFontManager::FindFont("mono"), nullptr);
    GetAppLog();
    EXPECT_NE(AppLog().find("CBitmapFontBmfont::LoadFont id=data/fonts/mono.fnt not loaded."), std::string::npos);
}

TEST_F(FontManagerTest, NonPngPageDropsTheFontAndAllowsAnotherTry) {
    LoadFont("bad", MonoFontDef("page id=0 file=\"bad_0.dds\"\n"));
    EXPECT_EQ(CFontManager::FindFont("bad"), nullptr);
    GetAppLog();
    const std::string log = AppLog();
    EXPECT_NE(log.find("CFontManager::LoadFont"), std::string::npos);
    EXPECT_NE(log.find("[ERROR]"), std::string::npos);
    EXPECT_EQ(log.find("Font texture must be in PNG format"), std::string::npos);

    LoadFont("bad", MonoFontDef());
    EXPECT_NE(CFontManager::FindFont("bad"), nullptr);
}

TEST_F(FontManagerTest, ClearDestroysEveryFont) {
    LoadFont("mono", MonoFontDef());
    CFontManager::Clear();
    EXPECT_EQ(CFontManager::FindFont("mono"), nullptr);
}
