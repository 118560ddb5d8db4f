// A small widget tree drawn on the real OpenGL device and read back by screenshot: turned,
// scaled, half-transparent and clipped widgets, drawn through the sprite batch; a widget's
// picture changed after its quad was built.

#include "SceneRenderTest.h"
#include "WidgetTestSupport.h"
#include "resources/DebugDraw.h"
#include "resources/QuadBatch.h"
#include "resources/SpriteStandalone.h"
#include "resources/TextureAtlasSet.h"

#include <map>

using namespace VE;
using namespace VE::Test;
using irr::video::SColor;

namespace {

const SColor kBlack(255, 0, 0, 0);

class WidgetRenderTest : public SceneRenderTest {
protected:

    // The texture definition of a solid picture of the colour, with the uid's number; without
    // its file, it names a picture that is not there.
    std::shared_ptr<CTextureInfo> DefinePicture(uint32_t uid, int w, int h, SColor colour, bool withFile = true) {
        const std::string name = "p" + std::to_string(uid);
        if (withFile) AddPicture("data/tex/" + name + ".png", irr::u32(w), irr::u32(h), colour);
        auto definition = std::make_shared<CTextureInfo>(TPathTemplate("data/tex"));
        definition->uid = GuidT<GUID_TEXTURE>(uid, 0, 0, 0);
        definition->file = name;
        definition->rawsz = {w, h};
        definition->format = Generated::Format::Jpg24Alpha8;
        database.textures.Set(definition->uid, definition);
        return definition;
    }
    // A root or child widget showing a solid picture of the colour, opaque white.
    std::shared_ptr<CWidget> Pictured(IWidget* parent, uint32_t uid, float x, float y, int w, int h, SColor colour,
                                      bool withFile = true) {
        const std::shared_ptr<CTextureInfo> definition = DefinePicture(uid, w, h, colour, withFile);
        auto widget = std::make_shared<CWidget>(&scene, "");
        widget->uid = WidgetUid(uid);
        widget->SetPosition({x, y});
        widget->SetWidth(float(w));
        widget->SetHeight(float(h));
        widget->SetColor({255, 255, 255, 255});
        widget->SetImage(definition->uid);
        if (parent)
            parent->AddChild(widget);
        else
            scene.AddRoot(widget);
        return widget;
    }
    // A root "window" without a picture whose click area is the rectangle, to clip others by.
    void AddWindow(float left, float top, float right, float bottom) {
        auto window = std::make_shared<CWidget>(&scene, "");
        window->uid = WidgetUid(6);
        window->id = "window";
        scene.AddRoot(window);
        for (const irr::core::vector2df& p : {irr::core::vector2df(left, top), irr::core::vector2df(right, top),
                                              irr::core::vector2df(right, bottom), irr::core::vector2df(left, bottom)})
            window->AddPointToClickArea(p.X, p.Y);
    }
    void DrawScene() { DrawRoots(kBlack); }
};

TEST_F(WidgetRenderTest, TurnedScaledFadedAndClippedWidgets) {
    // Turned 45 degrees around its centre: a diamond.
    auto turned = Pictured(nullptr, 1, 20, 20, 40, 40, SColor(255, 255, 0, 0));
    turned->CenterPivot();
    turned->SetAngle(45);
    // Twice as wide.
    Pictured(nullptr, 2, 100, 20, 20, 20, SColor(255, 0, 255, 0))->SetScaleX(2);
    // Half transparent blue.
    Pictured(nullptr, 3, 20, 100, 40, 40, SColor(255, 0, 0, 255))->SetAlpha(128);
    // A white parent; its yellow child is clipped by the click area of "window".
    auto parent = Pictured(nullptr, 4, 100, 100, 80, 80, SColor(255, 255, 255, 255));
    auto child = Pictured(parent.get(), 5, 40, 40, 80, 80, SColor(255, 255, 255, 0));
    AddWindow(120, 120, 170, 170);
    child->SetClipWidget("window");
    DrawScene();

    EXPECT_COLOUR_NEAR(Pixel(40, 40), 255, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(40, 14), 255, 0, 0);  // the top corner reaches above the square
    EXPECT_COLOUR_NEAR(Pixel(23, 23), 0, 0, 0);    // the square's corner is turned away
    EXPECT_COLOUR_NEAR(Pixel(136, 30), 0, 255, 0);
    EXPECT_COLOUR_NEAR(Pixel(144, 30), 0, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(40, 120), 0, 0, 128);
    EXPECT_COLOUR_NEAR(Pixel(110, 110), 255, 255, 255);
    EXPECT_COLOUR_NEAR(Pixel(150, 150), 255, 255, 0);  // child inside the window
    EXPECT_COLOUR_NEAR(Pixel(175, 175), 255, 255, 255);  // outside it: the parent shows
    EXPECT_COLOUR_NEAR(Pixel(200, 200), 0, 0, 0);
}

// A widget whose picture file is missing shows nothing of itself, opaque white as it is; its
// child draws as ever.
TEST_F(WidgetRenderTest, AWidgetWhosePictureFileIsMissingShowsNothing) {
    auto missing = Pictured(nullptr, 1, 10, 10, 60, 60, SColor(255, 255, 0, 0), false);
    Pictured(missing.get(), 2, 20, 20, 20, 20, SColor(255, 0, 255, 0));
    DrawScene();
    EXPECT_COLOUR_NEAR(Pixel(15, 15), 0, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(65, 65), 0, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(40, 40), 0, 255, 0);
}

TEST_F(WidgetRenderTest, BatchedQuadsKeepTheirOrderAcrossTextures) {
    // Red, green, red again: each later quad covers the one before in the middle.
    Pictured(nullptr, 1, 10, 10, 60, 60, SColor(255, 255, 0, 0));
    Pictured(nullptr, 2, 30, 30, 60, 60, SColor(255, 0, 255, 0));
    auto again = std::make_shared<CWidget>(&scene, "");
    again->SetPosition({50, 50});
    again->SetWidth(60);
    again->SetHeight(60);
    again->SetColor({255, 255, 255, 255});
    again->SetImage(GuidT<GUID_TEXTURE>(1, 0, 0, 0));
    scene.AddRoot(again);
    DrawScene();
    EXPECT_COLOUR_NEAR(Pixel(20, 20), 255, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(40, 40), 0, 255, 0);
    EXPECT_COLOUR_NEAR(Pixel(60, 60), 255, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(100, 100), 255, 0, 0);
}

TEST_F(WidgetRenderTest, DebugLineDrawnInsideABatchKeepsItsPlaceInTheOrder) {
    AddPicture("data/tex/blue.png", 64, 64, SColor(255, 0, 0, 255));
    CSpriteStandalone sprite("CreateStandalone_Spr", "data/tex/blue");
    Render(kBlack, [&] {
        CQuadBatch::TScope batch;
        sprite.Draw({0, 0}, SColor(255, 255, 255, 255), {1, 1});
        DrawDebugLine(fixture.driver, 0.5f, 32.5f, 127.5f, 32.5f, SColor(255, 0, 255, 0));
        sprite.Draw({64, 16}, SColor(255, 255, 255, 255), {1, 1});
    });
    EXPECT_COLOUR_NEAR(Pixel(32, 32), 0, 255, 0);   // over the quad drawn before it
    EXPECT_COLOUR_NEAR(Pixel(96, 32), 0, 0, 255);   // under the quad drawn after it
    EXPECT_COLOUR_NEAR(Pixel(32, 20), 0, 0, 255);
}

TEST_F(WidgetRenderTest, AtlasSpriteOfADefinitionShowsItsPicture) {
    AddPicture("data/tex/green.png", 16, 8, SColor(255, 0, 255, 0));
    CTextureInfo definition(TPathTemplate("data/tex"));
    definition.file = "green.png";
    CTextureAtlasSet atlases("$TEST", 64, 64, 0);
    EXPECT_EQ(definition.CreateAtlasSprite(nullptr), nullptr);
    const std::shared_ptr<ISprite> sprite = definition.CreateAtlasSprite(&atlases);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(static_cast<CSpriteBase&>(*sprite).GetSourcePath().GetString(), "data/tex/green.png");
    Render(kBlack, [&] { sprite->Draw({4, 4}, SColor(255, 255, 255, 255), {1, 1}); });
    EXPECT_COLOUR_NEAR(Pixel(10, 8), 0, 255, 0);
    EXPECT_COLOUR_NEAR(Pixel(22, 8), 0, 0, 0);
    definition.file = "missing.png";
    EXPECT_EQ(definition.CreateAtlasSprite(&atlases), nullptr);
    EXPECT_EQ(fixture.log.Count("Can't create sprite data/tex/missing.png"), 1u);
}

TEST_F(WidgetRenderTest, WidgetsOnAtlasSpritesShowTheirOwnPartOfThePage) {
    // Two pictures on one page: the second lies beside the first, not at the page's corner.
    CTextureAtlasSet atlases("$TEST", 64, 64, 0);
    database.SetSpriteMaker([&](const CTextureInfo& definition) { return definition.CreateAtlasSprite(&atlases); });
    auto red = Pictured(nullptr, 1, 10, 10, 16, 16, SColor(255, 255, 0, 0));
    auto blue = Pictured(nullptr, 2, 40, 10, 16, 16, SColor(255, 0, 0, 255));
    // Twice as large, turned a quarter round its centre: still only the blue picture.
    auto turned = Pictured(nullptr, 3, 80, 10, 16, 16, SColor(255, 0, 255, 0));
    turned->SetImage(GuidT<GUID_TEXTURE>(2, 0, 0, 0));
    turned->CenterPivot();
    turned->SetScaleXY(2, 2);
    turned->SetAngle(90);
    // Clipped by a window: texture coordinates from the clipped outline.
    auto clipped = Pictured(nullptr, 4, 10, 60, 16, 16, SColor(255, 255, 255, 0));
    clipped->SetImage(GuidT<GUID_TEXTURE>(2, 0, 0, 0));
    AddWindow(4, 54, 18, 82);
    clipped->SetClipWidget("window");
    ASSERT_EQ(atlases.GetPageCount(), 1u);
    DrawScene();

    struct {
        int x, y, r, g, b;
    } const expected[] = {{11, 11, 255, 0, 0}, {18, 18, 255, 0, 0}, {25, 25, 255, 0, 0},  // red
                          {41, 11, 0, 0, 255}, {48, 18, 0, 0, 255}, {55, 25, 0, 0, 255},  // blue
                          {74, 4, 0, 0, 255},  {88, 18, 0, 0, 255}, {101, 31, 0, 0, 255},  // turned
                          {12, 68, 0, 0, 255}, {22, 68, 0, 0, 0}};                         // clipped
    for (const auto& at : expected) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        EXPECT_COLOUR_NEAR(Pixel(at.x, at.y), at.r, at.g, at.b);
    }
}

// Solid pictures on two shared pages, each lying elsewhere on its page than the one before:
// red, then green beside it on the first; yellow, then blue beside it on the second.
constexpr uint32_t kNone = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4;
constexpr int kSide = 16;

class WidgetPictureChangeTest : public WidgetRenderTest {
protected:
    void SetUp() override {
        WidgetRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        database.SetSpriteMaker([this](const CTextureInfo& definition) {
            return definition.CreateAtlasSprite(m_pageOf.at(definition.uid));
        });
        const struct {
            uint32_t uid;
            SColor colour;
            CTextureAtlasSet* page;
        } pictures[] = {{kRed, SColor(255, 255, 0, 0), &m_first},
                        {kGreen, SColor(255, 0, 255, 0), &m_first},
                        {kYellow, SColor(255, 255, 255, 0), &m_second},
                        {kBlue, SColor(255, 0, 0, 255), &m_second}};
        for (const auto& picture : pictures) {
            const std::shared_ptr<CTextureInfo> definition = DefinePicture(picture.uid, kSide, kSide, picture.colour);
            m_pageOf[definition->uid] = picture.page;
            ASSERT_NE(database.MakeSprite(definition), nullptr);  // placed in this order
        }
        ASSERT_EQ(m_first.GetPageCount(), 1u);
        ASSERT_EQ(m_second.GetPageCount(), 1u);
    }
    static GuidT<GUID_TEXTURE> Picture(uint32_t uid) { return GuidT<GUID_TEXTURE>(uid, 0, 0, 0); }
    // A clickable widget at (10, 10) of the pictures' size, with its main and roll-over picture.
    std::shared_ptr<CWidget> Showing(uint32_t main, uint32_t rollOver) {
        auto widget = std::make_shared<CWidget>(&scene, "");
        widget->uid = WidgetUid(7);
        widget->SetPosition({10, 10});
        widget->SetWidth(kSide);
        widget->SetHeight(kSide);
        widget->SetColor({255, 255, 255, 255});
        widget->SetClickable(true);
        if (main != kNone) widget->SetImage(Picture(main));
        if (rollOver != kNone) widget->SetRollImage(Picture(rollOver));
        return scene.AddRoot(widget);
    }
    // Whether the square of the widget at (x, y) shows the colour across it.
    ::testing::AssertionResult SquareShows(int x, int y, int r, int g, int b) const {
        for (const int dy : {1, kSide / 2, kSide - 2})
            for (const int dx : {1, kSide / 2, kSide - 2}) {
                const SColor c = Pixel(irr::u32(x + dx), irr::u32(y + dy));
                if (std::abs(int(c.getRed()) - r) > 4 || std::abs(int(c.getGreen()) - g) > 4 ||
                    std::abs(int(c.getBlue()) - b) > 4)
                    return ::testing::AssertionFailure() << "(" << x + dx << ", " << y + dy << ") is " << c.getRed()
                                                         << ", " << c.getGreen() << ", " << c.getBlue();
            }
        return ::testing::AssertionSuccess();
    }

private:
    CTextureAtlasSet m_first{"$FIRST", 64, 64, 0};
    CTextureAtlasSet m_second{"$SECOND", 64, 64, 0};
    std::map<GuidT<GUID_TEXTURE>, CTextureAtlasSet*> m_pageOf;
};

struct PictureChangeRow {
    const char* name;
    uint32_t main, rollOver;  // before the change
    bool pointed;
    bool changesRollOver;  // else the main picture
    uint32_t to;           // kNone: the null GUID
    int r, g, b;           // the widget's square in the next frame
};

class WidgetPictureChangeRowTest : public WidgetPictureChangeTest,
                                   public ::testing::WithParamInterface<PictureChangeRow> {};

TEST_P(WidgetPictureChangeRowTest, TheNextFrameShowsTheNewPicture) {
    const PictureChangeRow& row = GetParam();
    std::shared_ptr<CWidget> widget = Showing(row.main, row.rollOver);
    if (row.pointed) fixture.app.mousePos.set(18, 18);
    DrawScene();  // the quad is built for the first picture
    if (row.changesRollOver)
        widget->SetRollImage(Picture(row.to));
    else
        widget->SetImage(row.to == kNone ? GuidT<GUID_TEXTURE>() : Picture(row.to));
    DrawScene();
    EXPECT_TRUE(SquareShows(10, 10, row.r, row.g, row.b));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WidgetPictureChangeRowTest,
    ::testing::Values(PictureChangeRow{"OnTheSamePage", kRed, kNone, false, false, kGreen, 0, 255, 0},
                      PictureChangeRow{"OnAnotherPage", kRed, kNone, false, false, kBlue, 0, 0, 255},
                      PictureChangeRow{"BackFromAnotherPage", kBlue, kNone, false, false, kRed, 255, 0, 0},
                      PictureChangeRow{"FromNone", kNone, kNone, false, false, kGreen, 0, 255, 0},
                      PictureChangeRow{"ToNone", kRed, kNone, false, false, kNone, 0, 0, 0},
                      PictureChangeRow{"UnderARollOverPicture", kRed, kYellow, false, false, kGreen, 0, 255, 0},
                      PictureChangeRow{"RollOverPictureOnAnotherPage", kRed, kGreen, true, true, kBlue, 0, 0, 255},
                      PictureChangeRow{"RollOverPictureFromNone", kRed, kNone, true, true, kGreen, 0, 255, 0},
                      PictureChangeRow{"RollOverPictureWithNoMainOne", kNone, kGreen, true, true, kBlue, 0, 0, 255},
                      PictureChangeRow{"MainPictureBesideOnlyARollOver", kNone, kGreen, false, false, kRed, 255, 0, 0}),
    RowName());

// A change of picture rebuilds nothing else: a position written into the model and a clip
// widget set since the last rebuild wait for the next one, as they would without the change.
TEST_F(WidgetPictureChangeTest, NothingElseOfTheTransformIsRebuiltAhead) {
    std::shared_ptr<CWidget> widget = Showing(kRed, kNone);
    AddWindow(0, 0, 18, 64);
    DrawScene();
    widget->xy.X = 40;  // as a script's Position.x = 40
    widget->SetClipWidget("window");
    widget->SetImage(Picture(kGreen));
    DrawScene();
    EXPECT_TRUE(SquareShows(10, 10, 0, 255, 0));  // in full where it was
    EXPECT_TRUE(SquareShows(40, 10, 0, 0, 0));
    widget->InvalidateMatrix();
    DrawScene();
    EXPECT_TRUE(SquareShows(10, 10, 0, 0, 0));
    EXPECT_TRUE(SquareShows(40, 10, 0, 0, 0));  // moved beyond the window: clipped away
    // Once clipped, a change of picture keeps the clip.
    widget->xy.X = 10;
    widget->InvalidateMatrix();
    DrawScene();
    widget->SetImage(Picture(kBlue));
    DrawScene();
    EXPECT_COLOUR_NEAR(Pixel(12, 18), 0, 0, 255);
    EXPECT_COLOUR_NEAR(Pixel(22, 18), 0, 0, 0);
}

}  // namespace
