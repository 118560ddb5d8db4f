/*
 * Checks how pictures are packed into atlas pages and drawn from them. A CTextureAtlasSet places
 * pictures by name on its pages, each page finds room through a tree of nodes, and the caller gets
 * a shared CAtlasSprite. Pixels first go into a working image, opened for writing, and reach the
 * texture when writing is finalized, which drawing a sprite triggers if needed. The tests follow
 * that path from bare node splitting through uploads, full pages and clearing to drivers that give
 * no texture. Log counts and rendered pixels serve as evidence.
 */
#include "SpriteRenderTest.h"
#include "resources/AtlasSprite.h"
#include "resources/TextureAtlasSet.h"
#include "support/RowName.h"

#include <vector>

using namespace irr;
using namespace irr::video;
using namespace VE;
using namespace VE::Test;

namespace {

struct PackCase {
    const char* name;
    s32 requestWidth, requestHeight;
    std::vector<core::recti> expected;  // root's children, then child1's children (x, y, w, h as corners)
};

// Irrlicht rectangles hold two corners, so position and size are converted here to let the cases
// be written as they appear on the page.
core::recti Rect(s32 x, s32 y, s32 w, s32 h) { return core::recti(x, y, x + w, y + h); }
core::recti RectOf(const CTextureAtlas::Node_t& node) { return Rect(node.x, node.y, node.width, node.height); }

class AtlasPackingTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(AtlasPackingTest, SplitsAlongTheLargerSlack) {
    CTextureAtlas::Node_t root(1);
    root.width = 1024;
    root.height = 512;
    // Insert splits twice here. The root is cut along the direction with more room to spare, then
    // its first half is cut the other way to the exact size, and that innermost first child is
    // returned.
    const CTextureAtlas::Node_t* taken = root.Insert(Rect(0, 0, GetParam().requestWidth, GetParam().requestHeight), 1);
    ASSERT_NE(taken, nullptr);
    // These checks come before the children are dereferenced below; a null child would otherwise
    // crash the test program.
    ASSERT_TRUE(root.child1 && root.child2);
    ASSERT_TRUE(root.child1->child1 && root.child1->child2);
    const std::vector<core::recti> actual = {RectOf(*root.child1), RectOf(*root.child2), RectOf(*root.child1->child1),
                                             RectOf(*root.child1->child2)};
    EXPECT_EQ(actual, GetParam().expected);
    EXPECT_EQ(taken, root.child1->child1.get());
}

// For 102 x 52 the slack is 922 across and 460 down, so the first cut is vertical at x = 102. For
// 600 x 88 both slacks are 424, and a tie gives the horizontal cut at y = 88.
INSTANTIATE_TEST_SUITE_P(
    Examples, AtlasPackingTest,
    ::testing::Values(PackCase{"WiderSlackCutsVertically", 102, 52,
                               {Rect(0, 0, 102, 512), Rect(102, 0, 922, 512), Rect(0, 0, 102, 52), Rect(0, 52, 102, 460)}},
                      PackCase{"EqualSlackCutsHorizontally", 600, 88,
                               {Rect(0, 0, 1024, 88), Rect(0, 88, 1024, 424), Rect(0, 0, 600, 88), Rect(600, 0, 424, 88)}}),
    VE::Test::RowName());

TEST(AtlasPackingTreeTest, TakenLeavesAreSkippedDepthFirst) {
    CTextureAtlas::Node_t root(1);
    root.width = 64;
    root.height = 64;
    CTextureAtlas::Node_t* first = root.Insert(Rect(0, 0, 32, 32), 1);
    ASSERT_NE(first, nullptr);
    // Insert only finds the leaf. It counts as taken once it has an occupant, so the caller has to
    // set one before the next Insert.
    first->occupant = std::make_shared<CAtlasSprite>(nullptr, 0, 0, 32, 32, 1, 0);
    CTextureAtlas::Node_t* second = root.Insert(Rect(0, 0, 32, 32), 1);
    ASSERT_NE(second, nullptr);
    // Equal slack cut the root into two 64 x 32 halves, then the upper one into two squares. The
    // search finishes the upper half before it looks at the lower, so the second square goes to
    // (32, 0) and not to (0, 32).
    EXPECT_EQ(RectOf(*second), Rect(32, 0, 32, 32));
    // One unit too wide for the root: there is no leaf, and null is the answer.
    EXPECT_EQ(root.Insert(Rect(0, 0, 65, 1), 1), nullptr);
}

class TextureAtlasTest : public SpriteRenderTest {
protected:
    // The caller owns the returned image and must drop it.
    IImage* Picture(u32 width, u32 height, SColor colour) {
        return SolidImage(fixture.driver, ECF_A8R8G8B8, width, height, colour);
    }
    std::shared_ptr<CAtlasSprite> Place(CTextureAtlasSet& set, const std::string& name, u32 width, u32 height,
                                        SColor colour) {
        IImage* image = Picture(width, height, colour);
        std::shared_ptr<CAtlasSprite> sprite = set.PlaceImage(name, image);
        // The image is released as soon as it is placed, so the tests using this helper also show
        // that a sprite doesn't need its source picture afterwards.
        image->drop();
        return sprite;
    }
};

TEST_F(TextureAtlasTest, PageSizesRoundUpToPowersOfTwo) {
    // 1000 rounds up to 1024 and 300 to 512, each side on its own.
    CTextureAtlas page("page", 1000, 300, 0);
    EXPECT_EQ(page.GetWidth(), 1024u);
    EXPECT_EQ(page.GetHeight(), 512u);
    // The texture comes with the first upload.
    EXPECT_EQ(page.GetTexture(), nullptr);
    // Opening and finalizing is enough to create the texture, even with no picture placed.
    page.OpenForWrite();
    page.FinalizeWriting();
    ASSERT_NE(page.GetTexture(), nullptr);
    EXPECT_EQ(page.GetTexture()->getSize(), core::dimension2d<u32>(1024, 512));
    EXPECT_EQ(page.GetTexture()->getColorFormat(), ECF_A8R8G8B8);
}

TEST_F(TextureAtlasTest, InsertPlacesTheImageInsideARepeatedEdge) {
    CTextureAtlas page("page", 64, 64, 7);
    IImage* image = Picture(2, 2, SColor(255, 1, 1, 1));
    // Four different colours make it visible which source pixel each border pixel was copied from.
    const SColor a(255, 10, 0, 0), b(255, 0, 20, 0), c(255, 0, 0, 30), d(255, 40, 40, 40);
    image->setPixel(0, 0, a);
    image->setPixel(1, 0, b);
    image->setPixel(0, 1, c);
    image->setPixel(1, 1, d);
    std::shared_ptr<CAtlasSprite> sprite = page.Insert(image);
    image->drop();
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->IsValid());
    EXPECT_EQ(sprite->GetWidth(), 2u);
    EXPECT_EQ(sprite->GetTag(), 7u);
    const core::rectf rect = sprite->GetTextureRect();
    // The sprite's rectangle leaves the border out: it starts one pixel in and is 2 of 64 wide,
    // although the node takes 4 x 4.
    EXPECT_FLOAT_EQ(rect.UpperLeftCorner.X, 1.0f / 64);
    EXPECT_FLOAT_EQ(rect.getWidth(), 2.0f / 64);
    ASSERT_TRUE(page.IsOpenForWrite());
    IImage* working = page.GetWorkingImage();
    // Each corner pixel of the 2 x 2 picture spreads over a 2 x 2 block, because the one-pixel
    // border repeats the nearest edge pixel.
    const SColor expected[4][4] = {{a, a, b, b}, {a, a, b, b}, {c, c, d, d}, {c, c, d, d}};
    for (u32 y = 0; y < 4; ++y)
        for (u32 x = 0; x < 4; ++x) EXPECT_EQ(working->getPixel(x, y).color, expected[y][x].color) << x << ", " << y;
    EXPECT_EQ(working->getPixel(4, 0).color, 0u);  // outside the node
}

TEST_F(TextureAtlasTest, FirstDrawUploadsPendingWritesOnce) {
    CTextureAtlasSet set("$PARTICLES", 256, 256, 0);
    std::vector<std::shared_ptr<CAtlasSprite>> sprites = {Place(set, "red", 40, 40, SColor(255, 255, 0, 0)),
                                                          Place(set, "blue", 40, 40, SColor(255, 0, 0, 255))};
    // The sprites are captured by reference, so the green one added later is drawn by the same
    // lambda. They stand 90 apart: red from x = 10, blue from 100, green from 190, each 40 wide.
    auto drawAll = [&] {
        Render(SColor(255, 0, 0, 0), [&] {
            for (size_t i = 0; i < sprites.size(); ++i)
                sprites[i]->Draw({10 + 90 * float(i), 10}, SColor(255, 255, 255, 255), {1, 1});
        });
    };
    ASSERT_EQ(set.GetPageCount(), 1u);
    // Two pictures were placed but the page was opened once; the second write joined the one still
    // pending.
    EXPECT_EQ(fixture.log.Count("TEX-DEBUG: Atlas.OpenForWrite $PARTICLES.0"), 1u);
    drawAll();
    EXPECT_EQ(fixture.log.Count("TEX-DEBUG: Atlas.FinalizeWriting $PARTICLES.0"), 1u);
    EXPECT_COLOUR_NEAR(Pixel(12, 12), 255, 0, 0);
    // Close to the far corner at 50, so this shows that the whole 40 x 40 picture arrived and not
    // just its start.
    EXPECT_COLOUR_NEAR(Pixel(48, 48), 255, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(120, 30), 0, 0, 255);
    EXPECT_COLOUR_NEAR(Pixel(60, 30), 0, 0, 0);

    // A later placing opens the page again from its texture: the earlier pictures stay.
    sprites.push_back(Place(set, "green", 40, 40, SColor(255, 0, 255, 0)));
    ASSERT_EQ(sprites[2]->GetPage(), sprites[0]->GetPage());
    drawAll();
    // One more than before: just the new placing caused another upload.
    EXPECT_EQ(fixture.log.Count("TEX-DEBUG: Atlas.FinalizeWriting $PARTICLES.0"), 2u);
    EXPECT_COLOUR_NEAR(Pixel(12, 12), 255, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(120, 30), 0, 0, 255);
    EXPECT_COLOUR_NEAR(Pixel(200, 30), 0, 255, 0);
}

TEST_F(TextureAtlasTest, SpritesByNameLoadOnce) {
    AddPicture("a/red.png", 16, 16, SColor(255, 255, 0, 0));
    CTextureAtlasSet set("$PARTICLES", 1024, 512, 0);
    std::shared_ptr<CAtlasSprite> first = set.GetSprite("a/red.png");
    ASSERT_TRUE(first);
    // The file is replaced by something that can't be decoded, so a second load would fail.
    // Getting the same sprite back proves that the name was answered from memory.
    fixture.pack.Add("a/red.png", "no longer a picture");
    EXPECT_EQ(set.GetSprite("a/red.png"), first);
    EXPECT_EQ(set.GetSprite("a/RED.png"), nullptr);  // another name
    EXPECT_EQ(set.GetSprite("a/missing"), nullptr);
}

TEST_F(TextureAtlasTest, FullPageGetsANewPage) {
    CTextureAtlasSet set("set", 128, 128, 0);
    // 126 plus a border of one on each side is exactly 128, so this picture fills the page and
    // even an 8 x 8 one needs a second.
    std::shared_ptr<CAtlasSprite> big = Place(set, "big", 126, 126, SColor(255, 255, 0, 0));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->GetTextureRect().UpperLeftCorner.X, 1.0f / 128);  // the root carries the border too
    std::shared_ptr<CAtlasSprite> small = Place(set, "small", 8, 8, SColor(255, 0, 255, 0));
    ASSERT_TRUE(small);
    EXPECT_EQ(set.GetPageCount(), 2u);
    EXPECT_EQ(small->GetPage(), &set.GetPage(1));
    EXPECT_EQ(set.GetPage(1).GetName(), "set.1");
}

TEST_F(TextureAtlasTest, PictureThatCannotFitIsRememberedEmpty) {
    CTextureAtlasSet set("set", 1024, 512, 0);
    // With its border the picture is 1025 wide, one more than the page. A new page would be no
    // larger, so none is added.
    EXPECT_EQ(Place(set, "wide", 1023, 200, SColor(255, 1, 2, 3)), nullptr);
    EXPECT_EQ(set.GetPageCount(), 1u);
    // This one would fit, but the name already stands for a failed placing, and the null result is
    // returned without trying again.
    EXPECT_EQ(Place(set, "wide", 10, 10, SColor(255, 1, 2, 3)), nullptr);
    EXPECT_EQ(set.GetPageCount(), 1u);
}

TEST_F(TextureAtlasTest, ClearDetachesSprites) {
    CTextureAtlasSet set("set", 64, 64, 0);
    std::shared_ptr<CAtlasSprite> sprite = Place(set, "a", 8, 8, SColor(255, 255, 0, 0));
    ASSERT_TRUE(sprite && sprite->IsValid());
    // The test still holds the sprite, so it outlives its page. Clear has to cut the link, and
    // drawing afterwards leaves the background as it was.
    set.Clear();
    EXPECT_FALSE(sprite->IsValid());
    EXPECT_EQ(sprite->GetTexture(), nullptr);
    Render(SColor(255, 0, 0, 0), [&] { sprite->Draw({0, 0}, SColor(255, 255, 255, 255), {4, 4}); });
    EXPECT_COLOUR_NEAR(Pixel(10, 10), 0, 0, 0);
}

TEST_F(TextureAtlasTest, WholePicturesBecomePagesOfTheirOwn) {
    AddPicture("fonts/page.png", 300, 40, SColor(255, 0, 255, 0));
    CTextureAtlasSet set("arial_16", 512, 512, 0);
    // AddImage answers the index of the new page, or -1 when no picture is found, and the failed
    // call adds no page. This page bears the plain set name, without the number that placed pages
    // get.
    EXPECT_EQ(set.AddImage("fonts/page"), 0);
    EXPECT_EQ(set.AddImage("fonts/none"), -1);
    ASSERT_EQ(set.GetPageCount(), 1u);
    EXPECT_EQ(set.GetPage(0).GetName(), "arial_16");
    EXPECT_TRUE(set.GetPage(0).IsOpenForWrite());

    // This sprite is made without a page and gets its page and source rectangle by hand, instead
    // of receiving them from a placing.
    CAtlasSprite glyph(nullptr, 0, 0, 100, 40, 0, 0);
    set.SetSpritePage(glyph, 0);
    glyph.SetSourceRect(0, 0, 100, 40);
    set.FinalizeAll();
    EXPECT_FALSE(set.GetPage(0).IsOpenForWrite());
    Render(SColor(255, 0, 0, 0), [&] { glyph.Draw({0, 0}, SColor(255, 255, 255, 255), {1, 1}); });
    EXPECT_COLOUR_NEAR(Pixel(50, 20), 0, 255, 0);
    // There is no page 1, so the sprite loses the page it had instead of keeping the old one.
    set.SetSpritePage(glyph, 1);
    EXPECT_FALSE(glyph.IsValid());
}

TEST_F(TextureAtlasTest, DdsPictureLeavesThePageTransparent) {
    fixture.pack.Add("a/tex.dds", MakeDDS("DXT1", 4, 4, 1, SolidDxt1Block(255, 0, 0)));
    CTextureAtlasSet set("set", 64, 64, 0);
    std::shared_ptr<CAtlasSprite> sprite = set.GetSprite("a/tex");
    ASSERT_TRUE(sprite);
    IImage* working = set.GetPage(0).GetWorkingImage();
    // The sprite gets its room on the page, but no pixels are copied: (2, 2) lies inside the 4 x 4
    // picture and is still zero, which is fully transparent.
    EXPECT_EQ(working->getPixel(2, 2).color, 0u);
}

// A texture the driver refuses (it makes none of an empty name) leaves the page without
// one: later writes keep no copy and its sprites draw nothing.
TEST_F(TextureAtlasTest, PageWhoseTextureIsRefusedKeepsNoCopy) {
    CTextureAtlas page("", 64, 64, 0);
    IImage* image = Picture(8, 8, SColor(255, 255, 0, 0));
    std::shared_ptr<CAtlasSprite> sprite = page.Insert(image);
    ASSERT_TRUE(sprite);
    // Before the first upload the refusal isn't known yet, so the working image exists as usual.
    ASSERT_NE(page.GetWorkingImage(), nullptr);
    page.FinalizeWriting();
    EXPECT_EQ(page.GetTexture(), nullptr);
    // Insert keeps handing out sprites after the refusal; only the copy of the pixels is left out,
    // as the next check shows.
    EXPECT_TRUE(page.Insert(image));
    image->drop();
    EXPECT_EQ(page.GetWorkingImage(), nullptr);
    Render(SColor(255, 0, 0, 0), [&] { sprite->Draw({0, 0}, SColor(255, 255, 255, 255), {4, 4}); });
    EXPECT_COLOUR_NEAR(Pixel(10, 10), 0, 0, 0);
}

// The null driver draws nothing: its pages keep no copy and make no texture, and placing
// still hands out sprites.
TEST(TextureAtlasOnTheNullDriver, PlacesWithoutCopyingOrUploading) {
    // This test starts a fixture of its own, because it needs the null driver from the beginning.
    ImageTestFixture fixture;
    ASSERT_TRUE(fixture.Start(EDT_NULL));
    CTextureAtlasSet set("set", 64, 64, 0);
    IImage* image = SolidImage(fixture.driver, ECF_A8R8G8B8, 8, 8, SColor(255, 255, 0, 0));
    std::shared_ptr<CAtlasSprite> sprite = set.PlaceImage("a", image);
    image->drop();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(set.GetPage(0).GetWorkingImage(), nullptr);
    set.FinalizeAll();
    EXPECT_EQ(set.GetPage(0).GetTexture(), nullptr);
}

}  // namespace
