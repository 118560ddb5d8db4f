// The font tool's output read back through the engine's font loader.

#include "FontFixtures.h"

#include "resources/BitmapFont.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace VE;

namespace {

// The tests depend on DejaVu Sans being installed at this path, and one of them on its negative
// kerning for A and V.
const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontMakerTest : public VE::Test::FontTest {
protected:
    // Runs the tool with the arguments; its exit status.
    int Run(const std::string& arguments) {
        // Both streams land in log.txt, which the tests print when a run that should succeed does
        // not. The redirection to the file has to come before 2>&1, or error messages would still
        // go to the terminal.
        const std::string command = std::string(VE_FONTMAKER) + " " + arguments + " >" + out.File("log.txt") + " 2>&1";
        // On POSIX this is a wait status and not the bare exit code, so callers compare it with 0
        // only.
        return std::system(command.c_str());
    }

    VE::Test::TempDir out;
};

}  // namespace

// 26 capitals on one 64 x 64 page would have 4096 / 26 = 157 pixels each, about 12 x 13, which is
// too little at size 24.
TEST_F(FontMakerTest, SpillsOntoMorePagesWhenOneIsFull) {
    ASSERT_EQ(Run("--font " + kSans + " --size 24 --chars 65-90 --page 64x64 --out " + out.File("big.fnt")), 0)
        << VE::Test::ReadFileBytes(out.File("log.txt"));
    env.pack.Add("data/fonts/big.fnt", VE::Test::ReadFileBytes(out.File("big.fnt")));
    int32_t pages = 0;
    // Pages are counted up to the first missing number, so the tool has to number them from 0
    // without gaps. With big_0.png and big_1.png present the loop stops at 2. The pictures must be
    // in the pack before LoadFont asks for them.
    while (std::filesystem::exists(out.File("big_" + std::to_string(pages) + ".png"))) {
        const std::string name = "big_" + std::to_string(pages) + ".png";
        env.pack.Add("data/fonts/" + name, VE::Test::ReadFileBytes(out.File(name)));
        ++pages;
    }
    ASSERT_GT(pages, 1);

    CFontManager::LoadFont("big", "data/fonts/big.fnt");
    const CBitmapFont* font = CFontManager::FindFont("big");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetSize(), 24);
    EXPECT_EQ(font->GetPageCount(), pages);
    std::set<int32_t> used;
    for (int32_t code = 'A'; code <= 'Z'; ++code) {
        const TGlyph* glyph = font->FindGlyph(code);
        ASSERT_NE(glyph, nullptr) << code;
        // The sum is the first column right of the glyph, so 64 itself is allowed: x=50 with width
        // 14 just touches the edge.
        EXPECT_LE(glyph->x + glyph->width, 64);
        EXPECT_LE(glyph->y + glyph->height, 64);
        used.insert(glyph->page);
    }
    // As many distinct page numbers as page files means that no page was written without a letter
    // on it.
    EXPECT_EQ(int32_t(used.size()), pages);
    EXPECT_LT(font->GetKerning('A', 'V'), 0);
}

// Lines further apart, glyphs as drawn at the pixel size.
TEST_F(FontMakerTest, TheLinePitchIsWrittenAsTheSizeOverGlyphsOfThePixelSize) {
    // Each call runs the tool and registers the result under its own id, so both fonts are in the
    // table at once for comparison. The checks inside are EXPECT because ASSERT cannot be used in
    // a function that returns a value; a null font is caught after the calls.
    const auto make = [&](const std::string& name, const std::string& extra) -> const CBitmapFont* {
        const std::string fnt = out.File(name + ".fnt");
        EXPECT_EQ(Run("--font " + kSans + " --size 20 --chars 65-90" + extra + " --out " + fnt), 0)
            << VE::Test::ReadFileBytes(out.File("log.txt"));
        env.pack.Add("data/fonts/" + name + ".fnt", VE::Test::ReadFileBytes(fnt));
        env.pack.Add("data/fonts/" + name + "_0.png", VE::Test::ReadFileBytes(out.File(name + "_0.png")));
        CFontManager::LoadFont(name, "data/fonts/" + name + ".fnt");
        return CFontManager::FindFont(name);
    };
    const CBitmapFont* plain = make("plain", "");
    const CBitmapFont* pitched = make("pitched", " --line-pitch 26");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(pitched, nullptr);
    EXPECT_EQ(plain->GetSize(), 20);
    EXPECT_EQ(pitched->GetSize(), 26);
    // A stands on the baseline while the tail of Q goes below it, so both height and offset are
    // compared for two different shapes.
    for (int32_t code : {'A', 'Q'}) {
        ASSERT_NE(pitched->FindGlyph(code), nullptr) << code;
        EXPECT_EQ(pitched->FindGlyph(code)->height, plain->FindGlyph(code)->height) << code;
        EXPECT_EQ(pitched->FindGlyph(code)->yoffset, plain->FindGlyph(code)->yoffset) << code;
    }
}

struct BadRunCase {
    const char* name;
    const char* arguments;
};

class FontMakerRefuses : public FontMakerTest, public ::testing::WithParamInterface<BadRunCase> {};

TEST_P(FontMakerRefuses, ExitsWithAnError) {
    std::string arguments = GetParam().arguments;
    // The search is case-sensitive, so the option "--font" is left alone. It restarts at the
    // beginning after each replacement and ends because the font path itself has no upper-case
    // FONT.
    for (size_t at = arguments.find("FONT"); at != std::string::npos; at = arguments.find("FONT"))
        arguments.replace(at, 4, kSans);
    // The output name is added to every row, so no row is refused merely for lacking one.
    EXPECT_NE(Run(arguments + " --out " + out.File("x.fnt")), 0);
    EXPECT_FALSE(std::filesystem::exists(out.File("x.fnt")));
}

// Rows with FONT pass a real font, which leaves the other argument as the cause: 90-65 runs
// backwards, glyphs of size 40 cannot fit 16 x 16, and 0xE000 is a private use code point.
INSTANTIATE_TEST_SUITE_P(Cases, FontMakerRefuses,
                         ::testing::Values(BadRunCase{"NoFont", "--size 12"},
                                           BadRunCase{"NotAFont", "--font /etc/hostname --size 12"},
                                           BadRunCase{"ZeroSize", "--font FONT --size 0"},
                                           BadRunCase{"ZeroLinePitch", "--font FONT --size 12 --line-pitch 0"},
                                           BadRunCase{"BadRange", "--font FONT --size 12 --chars 90-65"},
                                           BadRunCase{"GlyphLargerThanPage", "--font FONT --size 40 --page 16x16"},
                                           BadRunCase{"NoneOfTheCharacters", "--font FONT --size 12 --chars 0xE000"}),
                         VE::Test::RowName());
