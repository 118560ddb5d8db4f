// The guide file read into chapters, pages, paragraphs and pictures, on the null driver.

#include "GuideTestSupport.h"
#include "resources/FontFixtures.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using namespace VE::stratguide;
using irr::video::SColor;

namespace {

// Runs the guide on the null driver with a database of its own. The guide and the fonts are shared
// by the whole process, so TearDown empties both; otherwise chapters or fonts of one test would
// reach the next.
class GuideFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.Start(irr::video::EDT_NULL));
        env.app.database = &database;
        UseStandaloneSprites(database);
    }
    void TearDown() override {
        GetStrategyGuide().ClearChapters();
        CFontManager::Clear();
    }
    // Puts the chapters, wrapped by GuideXml, at the guide's path and loads them. The width
    // becomes the paragraphs' maximum text width.
    CStrategyGuide& Load(const std::string& chapters, float width = 300.0f) {
        env.pack.Add(kGuidePath, GuideXml(chapters));
        GetStrategyGuide().LoadGuide(width);
        return GetStrategyGuide();
    }
    // Uses at(), so a chapter, page or paragraph that wasn't read throws instead of reading past
    // the end. The reference lasts only as long as the loaded chapters.
    details::TParagraph& Paragraph(size_t chapter, size_t page = 0, size_t index = 0) {
        return GetStrategyGuide().GetChapters().at(chapter)->pages.at(page)->paragraphs.at(index);
    }

    ImageTestFixture env;
    CGameDatabase database;
};

TEST_F(GuideFileTest, MissingFileIsAnErrorEntryAndIsTriedAgain) {
    GetStrategyGuide().LoadGuide(300);
    EXPECT_TRUE(GetStrategyGuide().GetChapters().empty());
    EXPECT_EQ(GetStrategyGuide().GetCurrentChapter(), nullptr);
    EXPECT_THAT(env.log.Entries(),
                ::testing::Contains(LogEntry{true, "ERR strategy guide not found: " + kGuidePath}));

    // The same guide object loads again once the file exists, so a failed attempt must not be
    // remembered as done. The three pages are one in toc and two in c1.
    Load("<chapter id=\"toc\"><page/></chapter><chapter id=\"c1\"><page/><page/></chapter>");
    ASSERT_EQ(GetStrategyGuide().GetChapters().size(), 2u);
    EXPECT_EQ(GetStrategyGuide().GetChapters()[1]->pages.size(), 2u);
    EXPECT_EQ(GetStrategyGuide().GetCurrentChapterIndex(), 0);
    EXPECT_EQ(env.app.soundUpdates, 3);  // once per page read
}

struct BadFileRow {
    const char* name;
    const char* text;
};

// Broken XML, an empty file and a wrong root all end in the same error. The truncated row starts
// with a proper root and chapter, so it also shows that nothing read before the break is kept.
class GuideBadFileTest : public GuideFileTest, public ::testing::WithParamInterface<BadFileRow> {};

TEST_P(GuideBadFileTest, LeavesTheGuideEmptyWithTheBadRootError) {
    env.pack.Add(kGuidePath, GetParam().text);
    GetStrategyGuide().LoadGuide(300);
    EXPECT_TRUE(GetStrategyGuide().GetChapters().empty());
    EXPECT_TRUE(env.log.Contains("ERR strategy guide bad XML root node: " + kGuidePath)) << env.log.Text();
}

INSTANTIATE_TEST_SUITE_P(Rows, GuideBadFileTest,
                         ::testing::Values(BadFileRow{"OtherRoot", "<book><chapter id=\"toc\"><page/></chapter></book>"},
                                           BadFileRow{"Truncated", "<strategyguide><chapter id=\"toc\"><page><p>a"},
                                           BadFileRow{"NotXml", "\x01\x02 binary"}, BadFileRow{"Empty", ""}),
                         RowName());

// word is the whole colour as alpha, red, green, blue from the highest byte down.
struct ColourRow {
    const char* name;
    const char* attribute;  // null: none
    uint32_t word;
};

class GuideColourTest : public GuideFileTest, public ::testing::WithParamInterface<ColourRow> {};

// The first number lands in the lowest byte: "1;2;3;128" gives blue 1, green 2, red 3 and alpha
// 128, which is 0x80030201.
TEST_P(GuideColourTest, NumbersFillTheWordBlueGreenRedAlpha) {
    // A null attribute leaves color out altogether, which is a different input from an empty or
    // unreadable value.
    const std::string colour = GetParam().attribute ? std::string(" color=\"") + GetParam().attribute + "\"" : "";
    Load("<chapter id=\"toc\"><page><p" + colour + ">a</p></page></chapter>");
    EXPECT_EQ(Paragraph(0).printer.colour, GetParam().word);
}

// Four zeros count as no colour, so a paragraph can't ask for fully transparent black; it gets the
// same default as one with unreadable text or no attribute.
INSTANTIATE_TEST_SUITE_P(Rows, GuideColourTest,
                         ::testing::Values(ColourRow{"FirstIsBlue", "255;0;0;255", 0xFF0000FF},
                                           ColourRow{"SecondIsGreen", "0;255;0;255", 0xFF00FF00},
                                           ColourRow{"ThirdIsRed", "0;0;255;255", 0xFFFF0000},
                                           ColourRow{"FourthIsAlpha", "1;2;3;128", 0x80030201},
                                           ColourRow{"AllZerosKeepTheDefault", "0;0;0;0", 0xFF000011},
                                           ColourRow{"NoNumbersKeepTheDefault", "dark", 0xFF000011},
                                           ColourRow{"AbsentKeepsTheDefault", nullptr, 0xFF000011}),
                         RowName());

struct BlankRow {
    const char* name;
    std::string text;
    std::string normalised;
};

// Needs no device or guide, since NormaliseParagraphText works on the text alone.
class GuideBlankTest : public ::testing::TestWithParam<BlankRow> {};

TEST_P(GuideBlankTest, LineBreaksAndIndentationCollapse) {
    EXPECT_EQ(details::NormaliseParagraphText(GetParam().text), GetParam().normalised);
}

// A line break and up to 33 blanks after it become one blank. With 34, the last blank is left over
// and stands beside the one that replaced the break, giving two. Runs of blanks without a break
// are not touched.
INSTANTIATE_TEST_SUITE_P(
    Rows, GuideBlankTest,
    ::testing::Values(BlankRow{"EightBlanksBecomeOne", "one\n        two", "one two"},
                      BlankRow{"ThirtyThreeBlanksBecomeOne", "one\n" + std::string(33, ' ') + "two", "one two"},
                      BlankRow{"ThirtyFourBlanksLeaveTwo", "one\n" + std::string(34, ' ') + "two", "one  two"},
                      BlankRow{"BareBreakIsABlank", "one\ntwo", "one two"},
                      BlankRow{"BlanksInsideALineStay", "one   two", "one   two"}),
    RowName());

TEST_F(GuideFileTest, ParagraphsTakeTheirChaptersFontSpacingAndTheFileAttributes) {
    // Loaded before the guide, under the ids compared below: campanile32_en is the toc chapter's
    // font, script that of the other chapter, and arial_16 is asked for by a paragraph itself.
    LoadTestFont(env, "campanile32_en", MonoFontDef());
    LoadTestFont(env, "script", MonoFontDef());
    LoadTestFont(env, "arial_16", MonoFontDef());
    // Settings come in two forms, as attributes of the p element and as Attr children named by id.
    // Both must reach the printer, and the Attr text must not become part of the paragraph.
    Load("<chapter id=\"toc\"><page><p href=\"1\">Contents\n    line</p>"
         "<p><Attr id=\"font\">arial_16</Attr><Attr id=\"align\">2</Attr>b</p></page></chapter>"
         "<chapter id=\"c1\"><page><p align=\"1\" href=\"x\">words</p></page></chapter>",
         250);
    const CWordWrapTextPrinter& contents = Paragraph(0).printer;
    EXPECT_EQ(contents.GetFont(), CFontManager::FindFont("campanile32_en"));
    EXPECT_EQ(contents.extraLineSpacing, 0.0f);
    EXPECT_EQ(contents.GetText(), "Contents line");
    EXPECT_EQ(contents.maxWidth, 250.0f);
    EXPECT_TRUE(contents.bilinear);
    EXPECT_EQ(contents.styleIndex, 1);
    EXPECT_EQ(Paragraph(0).link, 1);
    EXPECT_EQ(Paragraph(0, 0, 1).printer.GetFont(), CFontManager::FindFont("arial_16"));  // as an Attr element
    EXPECT_EQ(Paragraph(0, 0, 1).printer.alignment, 2);
    // Without an href the link is -1. That differs from an unreadable href, which gives 0 and
    // therefore a real link to the first chapter.
    EXPECT_EQ(Paragraph(0, 0, 1).link, -1);

    const CWordWrapTextPrinter& chapter = Paragraph(1).printer;
    EXPECT_EQ(chapter.GetFont(), CFontManager::FindFont("script"));
    EXPECT_EQ(chapter.extraLineSpacing, -5.0f);
    EXPECT_EQ(chapter.alignment, 1);
    EXPECT_EQ(Paragraph(1).link, 0);  // a non-numeric href reads as 0
}

TEST_F(GuideFileTest, LinksOutOfRangeAndChaptersWithoutPagesAreIgnoredWithALogLine) {
    CStrategyGuide& guide = Load("<chapter id=\"toc\"><page><p href=\"2\">a</p><p href=\"5\">b</p><p href=\"-3\">c</p>"
                                 "</page></chapter><chapter id=\"c1\"><page/></chapter><chapter id=\"empty\"/>");
    // Link 2 is kept although that chapter has no pages: the range covers all three chapter
    // elements, and an empty chapter keeps its index. 5 and -3 lie outside and become -1, the same
    // as no link.
    EXPECT_EQ(Paragraph(0, 0, 0).link, 2);
    EXPECT_EQ(Paragraph(0, 0, 1).link, -1);
    EXPECT_EQ(Paragraph(0, 0, 2).link, -1);
    EXPECT_TRUE(env.log.Contains("StratGuide ERR: link to chapter 5 that the guide lacks, ignored; chapter=toc"));
    EXPECT_TRUE(env.log.Contains("StratGuide ERR: chapter without [page] ignored; chapter=empty"));

    // Opening is stricter than linking: a chapter without pages is refused like an index out of
    // range. Both refusals leave the current chapter alone and log one line each, hence the count
    // of 2.
    guide.SetCurrentChapter(2);  // no pages
    EXPECT_EQ(guide.GetCurrentChapterIndex(), 0);
    guide.SetCurrentChapter(7);
    EXPECT_EQ(guide.GetCurrentChapterIndex(), 0);
    EXPECT_EQ(env.log.Count("with pages, ignored"), 2u);
    guide.SetCurrentChapter(1);
    EXPECT_EQ(guide.GetCurrentChapterIndex(), 1);
}

TEST_F(GuideFileTest, EmptySourcesAreErrorEntriesAndPicturesWithoutTextureAreSkipped) {
    AddGuidePicture(env, database, "one", SColor(255, 255, 0, 0), 1);
    AddGuidePicture(env, database, "two", SColor(255, 0, 255, 0), 2);
    CStrategyGuide& guide = Load("<chapter id=\"toc\"><page/></chapter><chapter id=\"c1\"><page><img src=\"\"/>"
                                 "<img src=\"one\"/><img src=\"lost\"/><img src=\"two\"/><ref src=\"\"/>"
                                 "<ref src=\"second.txt\"/></page></chapter>");
    const details::CPage& page = *guide.GetChapters()[1]->pages[0];
    // Names are collected while reading, without looking for textures, so "lost" is still listed;
    // only the empty src is dropped.
    EXPECT_EQ(page.illustrationNames, (std::vector<std::string>{"one", "lost", "two"}));
    // An empty first ref is not replaced by a later good one, so second.txt goes unused.
    EXPECT_EQ(page.reference, "");  // the first "ref" only
    EXPECT_THAT(env.log.Entries(), ::testing::Contains(LogEntry{true, "StratGuide ERR: Bad [img src=''] chapter=c1"}));
    EXPECT_THAT(env.log.Entries(), ::testing::Contains(LogEntry{true, "StratGuide ERR: Bad [ref src=''] chapter=c1"}));
    EXPECT_TRUE(page.illustrations.empty());  // loaded when the page becomes current

    // Making the chapter current loads its first page's pictures. Skipping "lost" shifts the later
    // ones: "two" is name 2 but illustration 1, so the two lists can't be matched by index.
    guide.SetCurrentChapter(1);
    ASSERT_EQ(page.illustrations.size(), 2u);  // "lost" has no texture
    EXPECT_TRUE(env.log.Contains("StratGuide ERR: no texture " + std::string(kGuideTextureFolder) +
                                 "lost, picture skipped"));
    EXPECT_TRUE(page.illustrations[0] && page.illustrations[1]);
}

// Pictures follow the current page: they are loaded on entering it and released on leaving. The
// same picture is used in both chapters, so releasing it in one must not stop the other from
// loading it.
TEST_F(GuideFileTest, SwitchingChaptersOpensEachAtItsFirstPageAndMovesThePictures) {
    AddGuidePicture(env, database, "one", SColor(255, 255, 0, 0), 1);
    CStrategyGuide& guide = Load("<chapter id=\"toc\"><page><img src=\"one\"/></page></chapter>"
                                 "<chapter id=\"c1\"><page/><page><img src=\"one\"/></page><page/></chapter>");
    details::CPage& contents = *guide.GetChapters()[0]->pages[0];
    EXPECT_TRUE(contents.illustrations.empty());  // chapter 0 was current already: nothing loaded

    guide.SetCurrentChapter(1);
    details::CChapter& chapter = *guide.GetChapters()[1];
    // Page 1 is the one with the picture, so its load can be told from the empty first page that
    // the chapter opened at.
    chapter.SelectPage(1);
    EXPECT_EQ(chapter.pages[1]->illustrations.size(), 1u);
    // An index past the three pages is logged and changes nothing.
    chapter.SelectPage(9);
    EXPECT_EQ(chapter.currentPage, 1);
    EXPECT_TRUE(env.log.Contains("StratGuide ERR: no page 9 in chapter=c1"));

    // Selecting the current chapter must not count as entering it, or the reader would be thrown
    // back to page 0.
    guide.SetCurrentChapter(1);  // already current: nothing
    EXPECT_EQ(chapter.currentPage, 1);
    // Leaving puts c1 back to page 0 and releases the picture of page 1.
    guide.SetCurrentChapter(0);
    EXPECT_EQ(chapter.currentPage, 0);
    EXPECT_TRUE(chapter.pages[1]->illustrations.empty());
    EXPECT_EQ(contents.illustrations.size(), 1u);  // entered again from another chapter
}

}  // namespace
