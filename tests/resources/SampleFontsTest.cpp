/*
 * Loads each font in the table below through CFontManager and checks its line pitch, pages, a
 * spread of glyphs, kerning and a log without errors. The one test body runs once per row and
 * reads the row through GetParam(). The row's id both registers the font and finds it again, and
 * the file name need not match it, as with morris_36 and morris36_en.fnt.
 */
#include "FontFixtures.h"

#include "resources/BitmapFont.h"

#include <gtest/gtest.h>

using namespace VE;

namespace {

struct SampleFontCase {
    const char* id;
    const char* file;
    int32_t size;  // its line pitch
    bool euro;  // has Latin Extended-A
};

class SampleFont : public VE::Test::FontTest, public ::testing::WithParamInterface<SampleFontCase> {};

TEST_P(SampleFont, LoadsWithItsPagesGlyphsAndKerning) {
    VE::Test::AddSampleFonts(env);
    CFontManager::LoadFont(GetParam().id, TPathTemplate("data/fonts").Join(GetParam().file));
    const CBitmapFont* font = CFontManager::FindFont(GetParam().id);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetSize(), GetParam().size);
    EXPECT_GE(font->GetPageCount(), 1);
    // The euro sign 0x20AC is asked of every row, so the euro field does not stand for it; that
    // field decides only about 0x0141 below.
    for (int32_t code : {0x41, 0x7A, 0x30, 0x3F, 0x2C, 0xE9, 0x20AC, 0x2019})  // A z 0 ? , é € ’
        EXPECT_NE(font->FindGlyph(code), nullptr) << code;
    // Works both ways: a row with false fails if the font does have the glyph.
    EXPECT_EQ(font->FindGlyph(0x0141) != nullptr, GetParam().euro);  // Ł
    // Negative kerning pulls V closer to A; zero fails too.
    EXPECT_LT(font->GetKerning('A', 'V'), 0);
    EXPECT_EQ(env.log.Count("not loaded."), 0u);
    EXPECT_EQ(env.log.Count("[ERROR]"), 0u);
}

// The fonts the application loads at start, by id and file.
INSTANTIATE_TEST_SUITE_P(Cases, SampleFont,
                         ::testing::Values(SampleFontCase{"serif_28_euro", "serif_28_euro.fnt", 28, true},
                                           SampleFontCase{"arial_16", "arial16_en.fnt", 16, false},
                                           SampleFontCase{"campanile36_en", "campanile36_en.fnt", 36, false},
                                           SampleFontCase{"script", "script.fnt", 28, false},
                                           SampleFontCase{"franklin36_euro", "franklin36_euro.fnt", 36, true},
                                           SampleFontCase{"arial20_en", "arial20_en.fnt", 20, false},
                                           SampleFontCase{"campanile50_en", "campanile50_en.fnt", 50, false},
                                           SampleFontCase{"campanile32_en", "campanile32_en.fnt", 32, false},
                                           SampleFontCase{"morris_36", "morris36_en.fnt", 36, false},
                                           SampleFontCase{"campanile26_en", "campanile26_en.fnt", 26, false},
                                           SampleFontCase{"morris_32", "morris32_en.fnt", 32, false}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
