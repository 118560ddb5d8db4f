/*
 * Draws standalone sprites into a test image and compares single pixels with worked-out colours,
 * and checks how sprites share, copy, release and save their textures. Most tests follow one path:
 * put a picture into the fixture, build a CSpriteStandalone from its name, draw inside Render's
 * callback, then probe with Pixel. Textures belong to the driver and are shared by name, so the
 * lifetime tests compare the driver's texture count with the count taken before the first sprite.
 * Probes sit a little inside or outside an edge, which keeps rounding at the border out of the
 * result.
 */
#include "SpriteRenderTest.h"
#include "resources/SpriteStandalone.h"
#include "support/RowName.h"

#include <boost/filesystem.hpp>

#include <set>
#include <utility>

using namespace irr;
using namespace irr::video;
using namespace VE;
using namespace VE::Test;

namespace {

// SColor takes alpha first, then red, green and blue.
const SColor kOpaqueWhite(255, 255, 255, 255);
const SColor kBlack(255, 0, 0, 0);

class SpriteTest : public SpriteRenderTest {};

TEST_F(SpriteTest, DrawCoversTheScaledSourceRectangle) {
    AddPicture("a/red.png", 100, 50, SColor(255, 255, 0, 0));
    CSpriteStandalone sprite("CreateStandalone_Spr", "a/red");
    ASSERT_TRUE(sprite.IsValid());
    EXPECT_EQ(sprite.GetWidth(), 100u);
    EXPECT_EQ(sprite.GetHeight(), 50u);
    // Position, colour, scale: the 100 x 50 picture at (10, 20), scaled by (2, 1), covers x from
    // 10 to 210 and y from 20 to 70. The probes at 208 and 68 are just inside, those at 212, 72, 8
    // and 18 just outside.
    Render(kBlack, [&] { sprite.Draw({10, 20}, kOpaqueWhite, {2, 1}); });
    EXPECT_COLOUR_NEAR(Pixel(11, 21), 255, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(208, 68), 255, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(212, 40), 0, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(100, 72), 0, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(8, 40), 0, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(100, 18), 0, 0, 0);
}

TEST_F(SpriteTest, SourceRectangleSelectsPartOfTheTexture) {
    // Left half green, right half blue; the source rectangle shows the blue half only.
    AddHalvesPicture("a/two.png", 100, 50, SColor(255, 0, 255, 0), SColor(255, 0, 0, 255));
    CSpriteStandalone sprite("CreateStandalone_Spr", "a/two");
    sprite.SetSourceRect(50, 0, 50, 50);
    const core::rectf rect = sprite.GetTextureRect();
    // Texture coordinates are fractions of the whole picture: x 50 / 100 = 0.5, width 50 / 100 =
    // 0.5, height 50 / 50 = 1.
    EXPECT_FLOAT_EQ(rect.UpperLeftCorner.X, 0.5f);
    EXPECT_FLOAT_EQ(rect.getWidth(), 0.5f);
    EXPECT_FLOAT_EQ(rect.getHeight(), 1.0f);
    Render(kBlack, [&] { sprite.Draw({0, 0}, kOpaqueWhite, {1, 1}); });
    EXPECT_COLOUR_NEAR(Pixel(5, 25), 0, 0, 255);
    EXPECT_COLOUR_NEAR(Pixel(45, 25), 0, 0, 255);
    // The drawn size follows the source rectangle, not the picture, so 50 pixels are covered and x
    // = 55 is background.
    EXPECT_COLOUR_NEAR(Pixel(55, 25), 0, 0, 0);
}

// One SetBlending mode with the material it must produce and the colour it must draw.
// parameterBits is the bit pattern of the float MaterialTypeParam: Irrlicht packs blend factors
// into that float, so patterns such as 0x3167 mean nothing as a number and are compared as
// integers.
struct BlendCase {
    const char* name;
    int32_t mode;
    E_MATERIAL_TYPE type;
    u32 parameterBits;
    int r, g, b;  // half-transparent orange (255, 128, 0, alpha 128) on grey 200
};

class SpriteBlendingTest : public SpriteTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SpriteBlendingTest, DrawsWithItsBlendingMode) {
    AddPicture("a/orange.png", 64, 64, SColor(128, 255, 128, 0));
    CSpriteStandalone sprite("CreateStandalone_Spr", "a/orange");
    sprite.SetBlending(GetParam().mode);
    EXPECT_EQ(sprite.GetMaterial().MaterialType, GetParam().type);
    EXPECT_EQ(core::IR(sprite.GetMaterial().MaterialTypeParam), GetParam().parameterBits);
    Render(SColor(255, 200, 200, 200), [&] { sprite.Draw({0, 0}, kOpaqueWhite, {1, 1}); });
    EXPECT_COLOUR_NEAR(Pixel(32, 32), GetParam().r, GetParam().g, GetParam().b);
    // Outside the 64 x 64 sprite the grey must be untouched.
    EXPECT_COLOUR_NEAR(Pixel(100, 100), 200, 200, 200);
}

// With alpha 128 / 255, about 0.502, Normal gives red 255 * 0.502 + 200 * 0.498 = 228, green 64 +
// 100 = 164 and blue 100. Lighten adds to the grey and stops at 255, so blue stays 200. Darken
// multiplies: 200 * 255 / 255 = 200, 200 * 128 / 255 = 100, and 0. An unknown mode leaves the
// parameter 0 and paints black over the grey; it does not skip the drawing.
INSTANTIATE_TEST_SUITE_P(
    Modes, SpriteBlendingTest,
    ::testing::Values(BlendCase{"Normal", 0, EMT_ONETEXTURE_BLEND, 0x3167, 228, 164, 100},
                      BlendCase{"Lighten", 1, EMT_ONETEXTURE_BLEND, 0x3161, 255, 255, 200},
                      BlendCase{"Darken", 2, EMT_ONETEXTURE_BLEND, 0x3104, 200, 100, 0},
                      BlendCase{"DisableDrawsSolidAndKeepsTheParameter", 3, EMT_SOLID, 0x3167, 255, 128, 0},
                      BlendCase{"AlphaTest", 4, EMT_TRANSPARENT_ALPHA_CHANNEL, core::IR(0.0078431377f), 228, 164, 100},
                      BlendCase{"UnknownModeBlendsNothing", 7, EMT_ONETEXTURE_BLEND, 0, 0, 0, 0}),
    VE::Test::RowName());

TEST_F(SpriteTest, AlphaTestDropsTransparentPixels) {
    // The right half has alpha 1, and 1 / 255 is below the mode 4 reference of 0.0078, which is 2
    // / 255, so those pixels are rejected.
    AddHalvesPicture("a/cut.png", 64, 64, SColor(255, 0, 0, 255), SColor(1, 255, 0, 0));
    CSpriteStandalone sprite("CreateStandalone_Spr", "a/cut");
    sprite.SetBlending(4);
    Render(kBlack, [&] { sprite.Draw({0, 0}, kOpaqueWhite, {1, 1}); });
    EXPECT_COLOUR_NEAR(Pixel(10, 10), 0, 0, 255);
    EXPECT_COLOUR_NEAR(Pixel(50, 10), 0, 0, 0);
}

TEST_F(SpriteTest, DrawVerticesDrawsTheCallersTriangles) {
    AddPicture("a/green.png", 16, 16, SColor(255, 0, 255, 0));
    CSpriteStandalone sprite("CreateStandalone_Spr", "a/green");
    // One triangle: the lower-left half of the square (0, 0) - (100, 100).
    S3DVertex2TCoords vertices[3];
    // Positions are in screen pixels, with y growing downwards.
    const core::vector3df corners[3] = {{0, 0, 500}, {100, 100, 500}, {0, 100, 500}};
    for (int i = 0; i < 3; ++i) {
        vertices[i].Pos = corners[i];
        vertices[i].Color = kOpaqueWhite;
        // All corners sample the middle of the one-coloured picture, so the triangle has a single
        // colour.
        vertices[i].TCoords.set(0.5f, 0.5f);
    }
    const u16 indices[3] = {0, 1, 2};
    // The last argument counts triangles, not indices: three indices make one.
    Render(kBlack, [&] { sprite.DrawVertices(vertices, 3, indices, 1); });
    EXPECT_COLOUR_NEAR(Pixel(10, 90), 0, 255, 0);
    EXPECT_COLOUR_NEAR(Pixel(90, 10), 0, 0, 0);
}

// Expects the compressed blocks to be unpacked to 32-bit colour before they become a texture. DXT
// blocks cover 4 x 4 pixels, so 8 x 4 is two blocks side by side.
TEST_F(SpriteTest, DdsTexturesAreDecodedForTheDriver) {
    // 8 x 4 DXT5: left block opaque red, right block blue at half alpha.
    fixture.pack.Add("a/tex.dds", MakeDDS("DXT5", 8, 4, 1, SolidDxt5Block(255, 0, 0, 255) + SolidDxt5Block(0, 0, 255, 128)));
    CSpriteStandalone sprite("CreateStandalone_Spr", "a/tex");
    ASSERT_TRUE(sprite.IsValid());
    EXPECT_EQ(sprite.GetTexture()->getColorFormat(), ECF_A8R8G8B8);
    sprite.SetBilinearFilter(false);
    // Scaled by 16 the picture covers 128 x 64, with the seam between the blocks at x = 64; x = 20
    // and x = 100 fall well to either side. Half-transparent blue over black gives 255 * 128 / 255
    // = 128.
    Render(kBlack, [&] { sprite.Draw({0, 0}, kOpaqueWhite, {16, 16}); });
    EXPECT_COLOUR_NEAR(Pixel(20, 30), 255, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(100, 30), 0, 0, 128);
}

TEST_F(SpriteTest, DdsWithFullMipChainDraws) {
    const std::string levels = Repeat(SolidDxt1Block(0, 255, 0), 4) + SolidDxt1Block(0, 255, 0) + SolidDxt1Block(0, 255, 0) +
                               SolidDxt1Block(0, 255, 0) + SolidDxt1Block(0, 255, 0);
    // The sides halve from 8 to 4, 2 and 1, hence four levels. The sprite below names the file
    // with its extension, which the other DDS tests leave out.
    fixture.pack.Add("a/mip.dds", MakeDDS("DXT1", 8, 8, 4, levels));
    CSpriteStandalone sprite("CreateStandalone_Spr", "a/mip.dds");
    sprite.SetMaterialFlag(true);
    Render(kBlack, [&] { sprite.Draw({0, 0}, kOpaqueWhite, {2, 2}); });
    EXPECT_COLOUR_NEAR(Pixel(8, 8), 0, 255, 0);
    EXPECT_EQ(fixture.log.Count("[ERROR]"), 0u);
}

// It draws nothing, whichever way it is asked to: no quad of the plain vertex colour.
TEST_F(SpriteTest, MissingPictureGivesAnInvalidSpriteThatDrawsNothing) {
    CSpriteStandalone sprite("CreateStandalone_Spr", "a/none");
    EXPECT_FALSE(sprite.IsValid());
    EXPECT_EQ(sprite.GetWidth(), 0u);
    EXPECT_EQ(sprite.GetHeight(), 0u);
    EXPECT_EQ(fixture.log.Count("_LoadImage: PNG and JPG versions not found: a/none"), 1u);
    // Asks for a 64 x 64 area although the picture has no size, so that Draw is not left with an
    // empty rectangle to begin with.
    sprite.SetSourceRect(0, 0, 64, 64);
    S3DVertex2TCoords vertices[3];
    const core::vector3df corners[3] = {{100, 0, 500}, {164, 64, 500}, {100, 64, 500}};
    for (int i = 0; i < 3; ++i) {
        vertices[i].Pos = corners[i];
        vertices[i].Color = kOpaqueWhite;
    }
    const u16 indices[3] = {0, 1, 2};
    Render(kBlack, [&] {
        sprite.Draw({0, 0}, kOpaqueWhite, {1, 1});
        sprite.DrawQuad(kOpaqueWhite, {0, 80, 500}, {64, 80, 500}, {64, 144, 500}, {0, 144, 500});
        sprite.DrawVertices(vertices, 3, indices, 1);
    });
    // One or more points inside each shape: (0, 0) and (32, 32) for Draw, (32, 112) for the quad
    // between y 80 and 144, and (105, 60) for the triangle, whose slanted edge is at y = 5 there.
    const std::pair<int, int> inside[] = {{0, 0}, {32, 32}, {32, 112}, {105, 60}};
    for (const auto& [x, y] : inside) EXPECT_COLOUR_NEAR(Pixel(x, y), 0, 0, 0);
}

TEST_F(SpriteTest, CopySharesTheTextureAndRectangles) {
    AddPicture("a/red.png", 32, 16, SColor(255, 255, 0, 0));
    CSpriteStandalone original("CreateStandalone_Spr", "a/red");
    original.SetSourceRect(8, 0, 16, 16);
    original.SetBlending(1);
    CSpriteStandalone copy("HiddenFlyAway_Spr", original);
    EXPECT_EQ(copy.GetTexture(), original.GetTexture());
    // The width is that of the whole picture, not of the 16-pixel source rectangle.
    EXPECT_EQ(copy.GetWidth(), 32u);
    EXPECT_EQ(copy.GetTextureRect(), original.GetTextureRect());
    // Blending is not copied: the original is in mode 1, whose parameter is 0x3161, but the copy
    // starts with the 0x3167 of mode 0.
    EXPECT_EQ(copy.GetMaterial().MaterialTypeParam, core::FR(0x3167u));
}

TEST_F(SpriteTest, TextureLeavesTheDriverWithItsSprite) {
    AddPicture("a/red.png", 8, 8, SColor(255, 255, 0, 0));
    const u32 before = fixture.driver->getTextureCount();
    {
        CSpriteStandalone sprite("CreateStandalone_Spr", "a/red");
        EXPECT_EQ(fixture.driver->getTextureCount(), before + 1);
    }
    EXPECT_EQ(fixture.driver->getTextureCount(), before);
    // Once the application is quitting, a sprite's destructor leaves its texture in the driver.
    fixture.app.quitFlag = true;
    { CSpriteStandalone sprite("CreateStandalone_Spr", "a/red"); }
    EXPECT_EQ(fixture.driver->getTextureCount(), before + 1);  // the driver releases it at shutdown
}

// The texture lives as long as any sprite of its picture, in whatever order the sprites are
// destroyed. A copied sprite shares it like one built from the name.
TEST_F(SpriteTest, SpritesOfOnePictureShareOneTextureUntilTheLastGoes) {
    AddPicture("a/red.png", 8, 8, SColor(255, 255, 0, 0));
    AddPicture("a/blue.png", 8, 8, SColor(255, 0, 0, 255));
    const u32 before = fixture.driver->getTextureCount();
    auto first = std::make_unique<CSpriteStandalone>("CreateStandalone_Spr", "a/red");
    {
        CSpriteStandalone second("CreateStandalone_Spr", "a/red");
        CSpriteStandalone copy("HiddenFlyAway_Spr", second);
        CSpriteStandalone other("CreateStandalone_Spr", "a/blue");
        EXPECT_EQ(second.GetTexture(), first->GetTexture());
        EXPECT_EQ(copy.GetTexture(), first->GetTexture());
        EXPECT_NE(other.GetTexture(), first->GetTexture());
        EXPECT_EQ(second.GetWidth(), 8u);
        // Four sprites but two textures: one for the three red sprites and one for the blue.
        EXPECT_EQ(fixture.driver->getTextureCount(), before + 2);
    }
    EXPECT_EQ(fixture.driver->getTextureCount(), before + 1);  // the first still shows it
    Render(kBlack, [&] { first->Draw({0, 0}, kOpaqueWhite, {1, 1}); });
    EXPECT_COLOUR_NEAR(Pixel(4, 4), 255, 0, 0);
    // The last sprite of the picture goes here, and the texture with it.
    first.reset();
    EXPECT_EQ(fixture.driver->getTextureCount(), before);
    // Made anew for the next sprite of the picture.
    CSpriteStandalone again("CreateStandalone_Spr", "a/red");
    EXPECT_TRUE(again.IsValid());
    EXPECT_EQ(fixture.driver->getTextureCount(), before + 1);
}

TEST_F(SpriteTest, VideoFrameSpriteUsesANamedTexture) {
    CSpriteStandalone first("VideoPlayer_Frame", "frame", 64, 32);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.GetWidth(), 64u);
    // The name is already taken, so the 8 x 8 asked for is ignored and the existing 64 x 32
    // texture is used.
    CSpriteStandalone second("VideoPlayer_Frame", "frame", 8, 8);
    EXPECT_EQ(second.GetTexture(), first.GetTexture());
    EXPECT_EQ(second.GetHeight(), 32u);
}

// The file extension picks the format. Refused or failed saves return false and must leave nothing
// behind.
TEST_F(SpriteTest, SaveToFileWritesBmpAndJpegOnly) {
    AddPicture("a/red.png", 8, 8, SColor(255, 255, 0, 0));
    CSpriteStandalone sprite("CreateStandalone_Spr", "a/red");
    EXPECT_TRUE(sprite.SaveToFile(fixture.dir.File("out.bmp")));
    EXPECT_TRUE(sprite.SaveToFile(fixture.dir.File("out.jpg")));
    EXPECT_FALSE(sprite.SaveToFile(fixture.dir.File("out.png")));
    EXPECT_FALSE(sprite.SaveToFile(fixture.dir.File("no-folder/out.bmp")));
    EXPECT_TRUE(boost::filesystem::exists(fixture.dir.File("out.bmp")));
    EXPECT_TRUE(boost::filesystem::exists(fixture.dir.File("out.jpg")));
    EXPECT_FALSE(boost::filesystem::exists(fixture.dir.File("out.png")));
    std::set<std::string> names;
    for (const auto& entry : boost::filesystem::directory_iterator(fixture.dir.Path()))
        names.insert(entry.path().filename().string());
    // The complete listing also catches stray files that the checks by name would miss. The two
    // logs lie in the same folder and so belong to the expected set.
    EXPECT_EQ(names, (std::set<std::string>{"AppLog.html", "QuestLog.html", "out.bmp", "out.jpg"}));
}

}  // namespace

// Tries the same two extensions that work for a PNG picture; for a DDS one both return false and
// no file appears.
TEST_F(SpriteTest, SaveToFileOfADdsPictureWritesNothing) {
    fixture.pack.Add("a/tex.dds", MakeDDS("DXT1", 8, 8, 1, Repeat(SolidDxt1Block(255, 0, 0), 4)));
    CSpriteStandalone sprite("CreateStandalone_Spr", "a/tex");
    EXPECT_FALSE(sprite.SaveToFile(fixture.dir.File("out.bmp")));
    EXPECT_FALSE(sprite.SaveToFile(fixture.dir.File("out.jpg")));
    EXPECT_FALSE(boost::filesystem::exists(fixture.dir.File("out.bmp")));
    EXPECT_FALSE(boost::filesystem::exists(fixture.dir.File("out.jpg")));
}
