// The guide widget in its scene on the real OpenGL device: what it draws, read back by
// screenshot, and what clicks at named places do.

#include "GuideSceneSupport.h"
#include "interfaces/SceneLayer.h"
#include "game/progress/Dialogs.h"
#include "game/progress/SavedGame.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using irr::video::SColor;

namespace {

// The colours are opaque and all different, so a pixel read back tells which picture was drawn
// there: pure green can only be pic1.
const SColor kPictures[6] = {{255, 255, 0, 0}, {255, 0, 255, 0},   {255, 0, 0, 255},
                             {255, 255, 255, 0}, {255, 0, 255, 255}, {255, 255, 0, 255}};

// Contents with links to chapters 1 and 8; chapter 1 of seven pages, the first with six
// pictures and a reference; chapters 2 to 7 of one page; chapter 8, the bonus.
std::string BookXml() {
    // The contents are chapter index 0, so each href is the index of the chapter it opens.
    std::string book = "<chapter id=\"toc\"><page><p href=\"1\">a</p><p href=\"8\">a a</p></page></chapter>";
    book += "<chapter id=\"c1\"><page><p href=\"0\">a</p>";
    // Six pictures are two more than the four thumbnail cells, so the first one shown can be 0, 1
    // or 2.
    for (int i = 0; i < 6; ++i) book += "<img src=\"pic" + std::to_string(i) + "\"/>";
    book += "<ref src=\"links/site.txt\"/></page>";
    // Six more pages after the one with the pictures make seven, with page indexes 0 to 6.
    for (int i = 1; i < 7; ++i) book += "<page><p>a</p></page>";
    book += "</chapter>";
    // Read with red first, these four numbers would be opaque red; the colour test expects blue.
    book += "<chapter id=\"c2\"><page><p color=\"255;0;0;255\">a</p></page></chapter>";
    for (int c = 3; c <= 8; ++c) book += "<chapter id=\"c" + std::to_string(c) + "\"><page><p>a</p></page></chapter>";
    return book;
}

class GuideWidgetTest : public GuideSceneTest {
protected:
    void SetUp() override {
        // The base sets up the scene first. A skip or fatal failure there only returns from the
        // base method, so it is checked before anything here uses the scene.
        GuideSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int i = 0; i < 6; ++i) Picture("pic" + std::to_string(i), kPictures[i]);
        LoadGuide(BookXml());
    }
    // Opens chapter 1 from the contents' first link.
    void OpenChapterOne() {
        // This works only while the contents are shown, as the point lies inside their first link.
        // A failed ASSERT leaves this helper alone, and the calling test goes on.
        Click(kContentsFrame.UpperLeftCorner.X + 3, kContentsFrame.UpperLeftCorner.Y + 5);
        ASSERT_EQ(Guide().GetCurrentChapterIndex(), 1);
    }
    // A point inside the k-th thumbnail cell.
    static irr::core::vector2df Cell(int k) { return {820.0f, 110.0f + 104.0f * float(k)}; }
    // The colour mixed evenly with the grey background of 128, in whole numbers: green 0, 255, 0
    // becomes 64, 191, 64.
    static SColor Half(SColor c) {
        return SColor(255, (c.getRed() + 128) / 2, (c.getGreen() + 128) / 2, (c.getBlue() + 128) / 2);
    }
};

TEST_F(GuideWidgetTest, ContentsShowsSheetAndTitleWithoutPageNumberAndIgnoresPageButtons) {
    Draw();
    EXPECT_TRUE(Named("table_of_content_sheet")->GetVisible());
    EXPECT_TRUE(Named("title")->GetVisible());
    EXPECT_FALSE(Named("nav_toc")->GetVisible());
    EXPECT_EQ(Named("text")->GetPosition(), kContentsFrame.UpperLeftCorner);
    EXPECT_EQ(Named("text")->GetWidth(), kContentsFrame.getWidth());
    EXPECT_TRUE(guide->GetClickable());
    EXPECT_COLOUR_NEAR(Pixel(342, 592), 128, 128, 128);  // no page number

    // The first two points are the page back and page forward buttons of the other tests. Click
    // also gives false when a link opens a chapter, so the chapter and page are checked as well.
    for (const irr::core::vector2df& at : {irr::core::vector2df(120, 560), {480, 560}, {50, 35}}) {
        EXPECT_FALSE(Click(at.X, at.Y));
        EXPECT_EQ(Guide().GetCurrentChapterIndex(), 0);
        EXPECT_EQ(Chapter().currentPage, 0);
    }
}

TEST_F(GuideWidgetTest, PageNumberReadsThreeOfSevenAtItsPlace) {
    Draw();
    OpenChapterOne();
    // Pages are counted from 0 and shown from 1: two clicks forward give currentPage 2, which is
    // drawn as "3".
    Click(480, 560);
    Click(480, 560);
    ASSERT_EQ(Chapter().currentPage, 2);
    fixture.app.mousePos = irr::core::vector2df(0, 0);
    Draw();
    EXPECT_FALSE(Named("table_of_content_sheet")->GetVisible());
    EXPECT_TRUE(Named("nav_toc")->GetVisible());
    EXPECT_EQ(Named("text")->GetPosition(), kTextFrame.UpperLeftCorner);
    // "3": 6 high at x 340; "/": 30 high at 355; "7": 14 high at 370; black.
    EXPECT_COLOUR_NEAR(Pixel(343, 594), 0, 0, 0);
    // A digit is told by its height: the "3" is black at y 594 and has ended by 597, while the
    // taller "7" is still black at 602 and has ended by 605.
    EXPECT_COLOUR_NEAR(Pixel(343, 597), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(351, 592), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(358, 617), 0, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(373, 602), 0, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(373, 605), 128, 128, 128);
    EXPECT_COLOUR_NEAR(Pixel(383, 592), 128, 128, 128);
}

// The guide keeps its place for the run: its scene loaded again, with its widgets as its file
// has them and a guide widget of its own, shows the chapter and page it was left at.
TEST_F(GuideWidgetTest, ShownAgainItOpensWhereItWasLeft) {
    Draw();
    OpenChapterOne();
    Click(480, 560);
    Click(480, 560);
    // The new widget gets no LoadGuide call and no chapter. What it shows can come only from the
    // guide shared by the process.
    guide = guideScene.AddRoot(std::make_shared<stratguide::CStrategyGuideWidget>(&guideScene, "strategyguide"));
    guide->SetWidth(1024);
    guide->SetHeight(768);
    // Chapter 1 had hidden the sheet and moved the text. Both are set wrong here, so that the
    // checks below pass only if the new widget puts them right when drawn.
    for (const char* shown : {"table_of_content_sheet", "title"}) Named(shown)->SetVisible(true);
    Named("text")->SetPosition({100, 100});
    fixture.app.mousePos = irr::core::vector2df(0, 0);
    Draw();
    EXPECT_EQ(Guide().GetCurrentChapterIndex(), 1);
    EXPECT_EQ(Chapter().currentPage, 2);
    EXPECT_FALSE(Named("table_of_content_sheet")->GetVisible());
    EXPECT_EQ(Named("text")->GetPosition(), kTextFrame.UpperLeftCorner);
    EXPECT_COLOUR_NEAR(Pixel(343, 594), 0, 0, 0);  // the "3" of "3 / 7"
    EXPECT_COLOUR_NEAR(Pixel(343, 597), 128, 128, 128);
}

TEST_F(GuideWidgetTest, PagesStopAtBothEnds) {
    Draw();
    OpenChapterOne();
    Click(120, 560);
    EXPECT_EQ(Chapter().currentPage, 0);
    // Six clicks reach the last page, index 6, and the other two must change nothing.
    for (int i = 0; i < 8; ++i) Click(480, 560);
    EXPECT_EQ(Chapter().currentPage, 6);
    // One click back leads straight to 5, so the extra clicks forward were not stored up.
    Click(120, 560);
    EXPECT_EQ(Chapter().currentPage, 5);
}

TEST_F(GuideWidgetTest, SixPicturesPageByOneAndStopWithTheLastFourShown) {
    Draw();
    OpenChapterOne();
    // The largest first picture is 6 - 4 = 2, so the third click leaves it at 2.
    const std::vector<uint32_t> expected = {1, 2, 2};
    for (uint32_t first : expected) {
        Click(820, 715);
        EXPECT_EQ(Page().firstShownIllustration, first);
    }
    fixture.app.mousePos = irr::core::vector2df(0, 0);
    Draw();
    // With picture 2 shown first, cell k holds picture 2 + k: blue, yellow, cyan and magenta from
    // the top down.
    for (int k = 0; k < 4; ++k) {
        const SColor c = kPictures[2 + k];
        EXPECT_COLOUR_NEAR(Pixel(irr::u32(Cell(k).X), irr::u32(Cell(k).Y)), c.getRed(), c.getGreen(), c.getBlue());
    }
    // The upper button goes back by one and stops at 0 in the same way.
    for (uint32_t first : {1u, 0u, 0u}) {
        Click(820, 55);
        EXPECT_EQ(Page().firstShownIllustration, first);
    }
}

TEST_F(GuideWidgetTest, ThumbnailEnlargesAndAClickWhileEnlargedOnlyClosesIt) {
    Draw();
    OpenChapterOne();
    // No scrolling has taken place, so cell 1 holds picture 1, the green one.
    EXPECT_TRUE(Click(Cell(1).X, Cell(1).Y));
    EXPECT_TRUE(Named("large_illustration")->GetVisible());
    EXPECT_EQ(Page().selectedIllustration, 1);
    fixture.app.mousePos = irr::core::vector2df(0, 0);
    Draw();
    EXPECT_COLOUR_NEAR(Pixel(400, 300), 0, 255, 0);  // the enlarged picture
    // The thumbnail of the enlarged picture is drawn half mixed with the background, so its green
    // reads 64, 191, 64.
    const SColor half = Half(kPictures[1]);
    EXPECT_COLOUR_NEAR(Pixel(irr::u32(Cell(1).X), irr::u32(Cell(1).Y)), half.getRed(), half.getGreen(), half.getBlue());

    EXPECT_TRUE(Click(480, 560));  // on page forward: closes only
    EXPECT_FALSE(Named("large_illustration")->GetVisible());
    EXPECT_EQ(Page().selectedIllustration, -1);
    // The click lay on the page forward button, yet the page is still 0: closing the picture used
    // the click up.
    EXPECT_EQ(Chapter().currentPage, 0);
    Draw();
    EXPECT_COLOUR_NEAR(Pixel(400, 300), 128, 128, 128);
}

TEST_F(GuideWidgetTest, LinkUnderTheMouseIsOverprintedRedAndOpensItsChapter) {
    Draw();
    EXPECT_EQ(guide->GetHoverLink(), -1);
    const float x = kContentsFrame.UpperLeftCorner.X, y = kContentsFrame.UpperLeftCorner.Y;
    // This pixel is outside the paragraph's own print and is reached only by the red copy, so it
    // is grey until the mouse is over the link.
    EXPECT_COLOUR_NEAR(Pixel(irr::u32(x), irr::u32(y) + 1), 128, 128, 128);
    fixture.app.mousePos = irr::core::vector2df(x + 3, y + 5);
    Draw();
    EXPECT_EQ(guide->GetHoverLink(), 1);
    EXPECT_COLOUR_NEAR(Pixel(irr::u32(x), irr::u32(y) + 1), 0xC0, 0x20, 0x20);  // the copy one up and left
    EXPECT_COLOUR_NEAR(Pixel(irr::u32(x) + 8, irr::u32(y) + 13), 0, 0, 0x11);    // the paragraph's own colour
    // OnClick takes no point; the mouse still stands over the link from the last Draw.
    EXPECT_FALSE(guide->OnClick());
    EXPECT_EQ(Guide().GetCurrentChapterIndex(), 1);
    EXPECT_EQ(Chapter().currentPage, 0);
}

TEST_F(GuideWidgetTest, BonusChapterIsLockedUntilItsSceneWasVisited) {
    database.strings.SetString(ParseGuidWords(stratguide::CStrategyGuideWidget::kMessageOwner), "MESSAGE",
                               {"The bonus chapter opens after the bonus game.", {}});
    CSavedGame game;
    fixture.app.savedGame = &game;
    // The second link starts 26 below the first, a line of 16 and a gap of 10.
    const float x = kContentsFrame.UpperLeftCorner.X, y = kContentsFrame.UpperLeftCorner.Y + 16 + 10;
    Draw();
    EXPECT_TRUE(Click(x + 3, y + 5));
    EXPECT_EQ(Guide().GetCurrentChapterIndex(), 0);
    // The game's message box, for no quest.
    EXPECT_EQ(fixture.app.changeRequests,
              (std::vector<std::pair<int32_t, std::string>>{{int32_t(EApplicationSceneLayer::POPUPS), "UI/MSGBOX"}}));
    EXPECT_EQ(UI::DialogState().current.text, "The bonus chapter opens after the bonus game.");
    EXPECT_TRUE(UI::DialogState().current.quest.IsNull());

    // The lock is looked up in the saved game at each click, so the same click opens the chapter
    // once the scene is among those visited, with no reload or redraw between.
    game.questState.visitedScenes.insert(GuidT<GUID_SCENE>(ParseGuidWords(stratguide::CStrategyGuideWidget::kBonusScene)));
    EXPECT_FALSE(Click(x + 3, y + 5));
    EXPECT_EQ(Guide().GetCurrentChapterIndex(), 8);
}

TEST_F(GuideWidgetTest, ColourWrittenBlueFirstDrawsBlue) {
    Draw();
    // The contents have no link to chapter 2, so it is opened by a direct call.
    guide->ShowChapter(2);
    Draw();
    const float x = kTextFrame.UpperLeftCorner.X, y = kTextFrame.UpperLeftCorner.Y;
    EXPECT_COLOUR_NEAR(Pixel(irr::u32(x) + 4, irr::u32(y) + 8), 0, 0, 255);
}

TEST_F(GuideWidgetTest, BackToGameReturnsToTheLastGameplayScene) {
    CSavedGame game;
    game.SetLastScene("manor/hall");
    fixture.app.savedGame = &game;
    Draw();
    EXPECT_FALSE(Click(950, 740));
    // ElementsAre also demands that this is the only scene change asked for.
    EXPECT_THAT(fixture.app.changeRequests, ::testing::ElementsAre(std::make_pair(kScene, std::string("manor/hall"))));
}

}  // namespace
