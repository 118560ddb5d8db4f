// A scene's small pictures on shared pages, and opaque widgets blended where that draws what
// the alpha test draws: read back by screenshot, the pixels are those of pictures with
// textures of their own drawn with the alpha test.

#include "SceneRenderTest.h"
#include "WidgetTestSupport.h"
#include "resources/PictureAlpha.h"
#include "scenery/ScenePictures.h"

#include <cstring>
#include <functional>

using namespace VE;
using namespace VE::Test;
using irr::video::SColor;

namespace {

const SColor kGrey(255, 90, 120, 150);

// The widget scene double that packs its pictures as a scene does.
class PackingScene : public WidgetScene {
public:
    using WidgetScene::WidgetScene;
    std::shared_ptr<ISprite> MakePackedSprite(const CTextureInfo& definition) override {
        return pictures.MakeSprite(definition);
    }
    CScenePictures pictures{"test"};
};

// Holds two scenes, the inherited one and a packing one, so that the same widgets can be drawn
// both ways and their frames compared pixel by pixel.
class PackedPicturesRenderTest : public SceneRenderTest {
protected:
    // A picture of its own pixel per place, stored as PNG.
    void AddPatternPicture(const std::string& name, int w, int h, const std::function<SColor(int, int)>& pixel) {
        irr::video::IImage* image =
            SolidImage(fixture.driver, irr::video::ECF_A8R8G8B8, irr::u32(w), irr::u32(h), SColor(0));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image->setPixel(irr::u32(x), irr::u32(y), pixel(x, y));
        fixture.AddImage("data/tex/" + name + ".png", image, "a.png");
        image->drop();
    }
    // The size is given apart from the stored picture's, so a definition may cover only part of
    // it, and several uids may name one file.
    GuidT<GUID_TEXTURE> Define(uint32_t uid, const std::string& name, int w, int h, bool mip = false) {
        auto definition = std::make_shared<CTextureInfo>(TPathTemplate("data/tex"));
        definition->uid = GuidT<GUID_TEXTURE>(uid, 0, 0, 0);
        definition->file = name;
        definition->rawsz = {w, h};
        definition->mip = mip;
        definition->format = Generated::Format::Jpg24Alpha8;
        database.textures.Set(definition->uid, definition);
        return definition->uid;
    }
    // The scene type is a template parameter so that one helper fills both the plain and the
    // packing scene. The alpha becomes the widget's colour, apart from the alphas in the picture.
    template <class TScene>
    std::shared_ptr<CWidget> Show(TScene& on, const GuidT<GUID_TEXTURE>& picture, float x, float y, float w, float h,
                                  uint8_t alpha = 255) {
        auto widget = std::make_shared<CWidget>(&on, "");
        widget->SetPosition({x, y});
        widget->SetWidth(w);
        widget->SetHeight(h);
        widget->SetColor({255, 255, 255, alpha});
        widget->SetImage(picture);
        return on.AddRoot(widget);
    }
    // The frame of the scene's roots, every pixel of the window.
    std::vector<SColor> Frame(WidgetScene& of) {
        // Roots are drawn in list order, so a later widget covers or blends over an earlier one.
        // The pixels are then read row by row, which gives a place the same index in each frame.
        Render(kGrey, [&] {
            for (IWidget* root : of.tree.GetRoots()) root->Render(1);
        });
        std::vector<SColor> pixels;
        for (irr::u32 y = 0; y < windowSize.Height; ++y)
            for (irr::u32 x = 0; x < windowSize.Width; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    }
    // Stops at the shorter list; frames of one window have equal lengths, so no pixel goes
    // uncounted there.
    static size_t Differing(const std::vector<SColor>& a, const std::vector<SColor>& b) {
        size_t count = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i].color != b[i].color;
        return count;
    }

    PackingScene packed{kScene};
};

// Colours and alphas varying over the picture; the alphas the alpha test keeps and 0.
SColor Varied(int x, int y, bool zero) {
    // The remainder is 0 to 252, so the alpha is 3 to 255 and never 1 or 2. With zero set, places
    // whose x + y divides by 5 get 0 instead: (2, 3) gives 0, but 3 + 107 = 110 without it.
    const int alpha = zero && (x + y) % 5 == 0 ? 0 : 3 + (x * 37 + y * 11) % 253;
    return SColor(irr::u32(alpha), irr::u32(x * 8 % 256), irr::u32(y * 8 % 256), irr::u32((x + y) * 5 % 256));
}

TEST_F(PackedPicturesRenderTest, OpaqueWidgetsBlendedWhereThePictureAllowsDrawTheAlphaTestsPixels) {
    AddPatternPicture("back", 96, 96, [](int x, int y) { return SColor(255, 255 - x * 2, y * 2, (x * y) % 256); });
    AddPatternPicture("zeros", 32, 32, [](int x, int y) { return Varied(x, y, true); });
    AddPatternPicture("kept", 32, 32, [](int x, int y) { return Varied(x, y, false); });
    const GuidT<GUID_TEXTURE> back = Define(1, "back", 96, 96), zeros = Define(2, "zeros", 32, 32),
                              kept = Define(3, "kept", 32, 32);
    // Each case pairs a picture with a size at which blending may replace the alpha test. The
    // picture with zeros is drawn only at its own 32, and the one without them at 48, or 1.5 times
    // its size.
    struct {
        const char* what;
        GuidT<GUID_TEXTURE> picture;
        float side;  // 32 unscaled; else filtered
        uint8_t alpha;
    } const cases[] = {
        {"texels of 0, unfiltered", zeros, 32, 255},
        {"vertex alpha the test ignores", zeros, 32, 254},
        {"no texel of 0, filtered", kept, 48, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(packed, back, 8, 8, 96, 96);
        std::shared_ptr<CWidget> top = Show(packed, c.picture, 20.5f, 30, c.side, c.side, c.alpha);
        // Without this the sprite might already be drawn by the alpha test, and the comparison
        // below would set that frame against itself and pass.
        ASSERT_TRUE(top->GetSprite()->BlendsLikeAlphaTest(c.side != 32));
        const std::vector<SColor> blended = Frame(packed);
        // The same frame with the picture drawn by the alpha test.
        auto& sprite = static_cast<CSpriteBase&>(*top->GetSprite());
        const EPictureAlpha seen = sprite.GetPictureAlpha();
        // Unknown never allows blending, so the next frame takes the alpha test with the same
        // widget, place and colour.
        sprite.SetPictureAlpha(EPictureAlpha::Unknown);
        EXPECT_EQ(Differing(blended, Frame(packed)), 0u);
        sprite.SetPictureAlpha(seen);
        // Frame walks only this list, so clearing it keeps the case's widgets out of the next
        // one's frames.
        packed.tree.GetRoots().clear();
    }
}

TEST_F(PackedPicturesRenderTest, SmallPicturesShareAPageAndDrawAsOnTexturesOfTheirOwn) {
    AddPatternPicture("a", 24, 16, [](int x, int y) { return Varied(x, y, true); });
    AddPatternPicture("b", 40, 40, [](int x, int y) { return SColor(255, 30, irr::u32(x * 6), irr::u32(y * 6)); });
    AddPatternPicture("wide", 300, 12, [](int x, int y) { return SColor(200, irr::u32(x % 256), 40, irr::u32(y * 20)); });
    // Two definitions reuse pictures under new uids: mip is b with mip-mapping, and part claims 20
    // of the 24 columns of a.
    const GuidT<GUID_TEXTURE> a = Define(1, "a", 24, 16), b = Define(2, "b", 40, 40), wide = Define(3, "wide", 300, 12),
                              mip = Define(4, "b", 40, 40, true), part = Define(5, "a", 20, 16);
    // The checks below go by position in this list: 0 and 2 show a, 1 and 6 show b, and 3 to 5 are
    // those that must stay off the page. The first two widgets overlap, the upper at alpha 120, so
    // drawing order and blending count as well.
    const struct {
        GuidT<GUID_TEXTURE> picture;
        float x, y, w, h;
        uint8_t alpha;
    } widgets[] = {{a, 4, 4, 24, 16, 255},   {b, 20, 10, 40, 40, 120}, {a, 50, 30, 24, 16, 255},
                   {wide, 0, 60, 300, 12, 255}, {mip, 70, 70, 40, 40, 255}, {part, 100, 8, 20, 16, 255},
                   {b, 120, 20, 40, 40, 255}};
    for (const auto& w : widgets) {
        Show(packed, w.picture, w.x, w.y, w.w, w.h, w.alpha);
        Show(scene, w.picture, w.x, w.y, w.w, w.h, w.alpha);
    }
    const std::vector<IWidget*>& roots = packed.tree.GetRoots();
    // AddRoot appends, so root i shows widgets[i], and the first one's texture serves as the page
    // the others are held against.
    irr::video::ITexture* page = roots[0]->GetSprite()->GetTexture();
    for (size_t i : {1, 2, 6}) EXPECT_EQ(roots[i]->GetSprite()->GetTexture(), page) << i;
    // Too wide, mip-mapped, or showing part of its picture: a texture of its own.
    for (size_t i : {3, 4, 5}) {
        EXPECT_NE(roots[i]->GetSprite()->GetTexture(), page) << i;
        // Being off the page is not enough: the texture must be the very object the plain scene
        // uses for that definition.
        EXPECT_EQ(roots[i]->GetSprite()->GetTexture(), scene.tree.GetRoots()[i]->GetSprite()->GetTexture()) << i;
    }
    EXPECT_EQ(Differing(Frame(packed), Frame(scene)), 0u);
}

// Tells the classes apart at their borders: an alpha of 3 still counts as above the test, while a
// single 1 or 2 makes the whole picture Unknown. In A1R5G5B5 the top bit is the alpha, so 0x7FFF
// is a pixel of alpha 0, and R5G6B5 has no alpha and is classed as AboveTest.
TEST_F(PackedPicturesRenderTest, PicturesAreClassedByTheAlphasOfTheirPixels) {
    const struct {
        irr::video::ECOLOR_FORMAT format;
        std::vector<uint32_t> pixels;  // as the format stores them
        EPictureAlpha expected;
    } cases[] = {
        {irr::video::ECF_A8R8G8B8, {0xFFFFFFFF, 0x03000000, 0x80FF0000}, EPictureAlpha::AboveTest},
        {irr::video::ECF_A8R8G8B8, {0xFFFFFFFF, 0x00000000, 0x80FF0000}, EPictureAlpha::ZeroOrAboveTest},
        {irr::video::ECF_A8R8G8B8, {0xFFFFFFFF, 0x00000000, 0x02FF0000}, EPictureAlpha::Unknown},
        {irr::video::ECF_A8R8G8B8, {0x01FFFFFF, 0xFF000000, 0xFFFF0000}, EPictureAlpha::Unknown},
        {irr::video::ECF_A1R5G5B5, {0x8000, 0xFFFF, 0x801F}, EPictureAlpha::AboveTest},
        {irr::video::ECF_A1R5G5B5, {0x8000, 0x7FFF, 0x801F}, EPictureAlpha::ZeroOrAboveTest},
        {irr::video::ECF_R5G6B5, {0x0000, 0x1234, 0xFFFF}, EPictureAlpha::AboveTest},
    };
    for (const auto& c : cases) {
        // One row as wide as the list, so pixel i starts at i times the pixel size and no row
        // pitch comes into it.
        irr::video::IImage* image = fixture.driver->createImage(c.format, {irr::u32(c.pixels.size()), 1});
        auto* bytes = static_cast<uint8_t*>(image->lock());
        const irr::u32 size = image->getBytesPerPixel();
        // Copies the first bytes of each 32-bit value: all four for A8R8G8B8, two for the 16-bit
        // formats. Those two hold the pixel only on a little-endian machine.
        for (size_t i = 0; i < c.pixels.size(); ++i) std::memcpy(bytes + i * size, &c.pixels[i], size);
        image->unlock();
        EXPECT_EQ(ClassifyPictureAlpha(*image), c.expected) << std::hex << c.pixels[0] << " " << c.pixels[1];
        image->drop();
    }
    // The second argument tells whether the picture is filtered. Filtering mixes neighbouring
    // texels, so halfway between alphas 0 and 3 comes 1.5, a value in the range that neither class
    // admits; hence a picture with zeros qualifies only unfiltered, and one without them either
    // way.
    EXPECT_TRUE(BlendsLikeAlphaTest(EPictureAlpha::AboveTest, true));
    EXPECT_TRUE(BlendsLikeAlphaTest(EPictureAlpha::ZeroOrAboveTest, false));
    EXPECT_FALSE(BlendsLikeAlphaTest(EPictureAlpha::ZeroOrAboveTest, true));
    EXPECT_FALSE(BlendsLikeAlphaTest(EPictureAlpha::Unknown, false));
}

}  // namespace
