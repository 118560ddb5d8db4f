#pragma once
// The guide's scene on the real OpenGL device: the guide widget over the whole screen and
// the named widgets it drives, at known places; fonts whose glyphs are solid blocks and
// solid-colour pictures, so that what the guide draws shows as colours at named pixels.

#include "GuideTestSupport.h"
#include "game/guide/StrategyGuideWidget.h"
#include "resources/FontFixtures.h"
#include "scenery/SceneRenderTest.h"

namespace VE::Test {

// The test scene with the scene base's lookup by name.
class GuideScene : public WidgetScene {
public:
    using WidgetScene::WidgetScene;
    size_t FindWidgetsByName(const std::string& name, TWidgetList& list) override {
        return tree.FindWidgetsByName(name, list);
    }
};

class GuideSceneTest : public SceneRenderTest {
protected:
    static inline const irr::core::rectf kTextFrame{60, 80, 480, 480};      // "text2", a chapter's text area
    static inline const irr::core::rectf kContentsFrame{100, 120, 500, 420};  // "text1"
    static inline const irr::core::rectf kThumbnail{780, 80, 860, 140};      // "mini_illustration"; pitch 104
    static inline const irr::core::rectf kLarge{200, 150, 600, 450};         // "large_illustration"

    GuideSceneTest() { windowSize = {1024, 768}; }

    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fixture.app.scenes[kScene] = &guideScene;
        UseStandaloneSprites(database);
        AddBlockFonts();
        guide = guideScene.AddRoot(std::make_shared<stratguide::CStrategyGuideWidget>(&guideScene, "strategyguide"));
        guide->SetWidth(1024);
        guide->SetHeight(768);
        Box("text", {100, 100, 500, 400});
        Box("text1", kContentsFrame);
        Box("text2", kTextFrame);
        Box("page_back", {100, 540, 140, 580});
        Box("page_forward", {460, 540, 500, 580});
        Box("image_back", {800, 40, 840, 70});
        Box("image_forward", {800, 700, 840, 730});
        Box("mini_illustration", kThumbnail);
        Box("large_illustration", kLarge)->SetVisible(false);
        Box("toc_roll", {20, 20, 80, 50});
        Box("nav_toc", {20, 60, 80, 70});
        Box("btg_roll", {900, 720, 1000, 760});
        Box("title", {300, 20, 700, 60});
        Box("table_of_content_sheet", {0, 0, 10, 10});
        Box("reference", {600, 540, 660, 580});
        for (const char* frame : {"mini_illustration1", "mini_illustration2", "mini_illustration3"}) Box(frame, kThumbnail);
    }
    void TearDown() override {
        stratguide::GetStrategyGuide().ClearChapters();
        CFontManager::Clear();
        SpriteRenderTest::TearDown();
    }

    std::shared_ptr<CWidget> Box(const std::string& name, const irr::core::rectf& box) {
        auto widget = guideScene.AddRoot(std::make_shared<CWidget>(&guideScene, "plain"));
        widget->id = name;
        widget->uid = GuidT<GUID_WIDGET>(++m_widgets, 0x6775, 0, 0);
        widget->SetPosition(box.UpperLeftCorner);
        widget->SetWidth(box.getWidth());
        widget->SetHeight(box.getHeight());
        return widget;
    }
    IWidget* Named(const std::string& name) {
        IScene::TWidgetList found;
        return guideScene.FindWidgetsByName(name, found) ? found.front() : nullptr;
    }

    // "blocks" (the paragraphs' fonts): every "a" an 8 x 12 block 1 right of and 2 below the
    // pen, advancing 10, lines 16 high. "campanile26_en" (the page number): each digit an
    // 8-wide block 2 x its value high, "/" 30 high, at the pen, advancing 10; a blank 5.
    void AddBlockFonts() {
        irr::video::IImage* page = fixture.driver->createImage(irr::video::ECF_A8R8G8B8, {32, 32});
        page->fill(irr::video::SColor(0, 255, 255, 255));
        for (irr::u32 y = 1; y < 31; ++y)
            for (irr::u32 x = 1; x < 9; ++x) page->setPixel(x, y, irr::video::SColor(255, 255, 255, 255));
        fixture.AddImage("data/fonts/blocks_0.png", page, "page.png");
        page->drop();
        const std::string head = "info size=16\ncommon lineHeight=16 scaleW=32 scaleH=32\npage id=0 file=\"blocks_0.png\"\n";
        const std::string letters = head + "char id=97 x=1 y=1 width=8 height=12 xoffset=1 yoffset=2 xadvance=10\n" +
                                    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5\n";
        for (const char* id : {"script", "campanile32_en"}) LoadTestFont(fixture, id, letters);
        std::string digits = head + "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5\n" +
                             "char id=47 x=1 y=1 width=8 height=30 xoffset=0 yoffset=0 xadvance=10\n";
        for (int d = 1; d <= 9; ++d)
            digits += "char id=" + std::to_string('0' + d) + " x=1 y=1 width=8 height=" + std::to_string(2 * d) +
                      " xoffset=0 yoffset=0 xadvance=10\n";
        LoadTestFont(fixture, "campanile26_en", digits);
    }

    void LoadGuide(const std::string& chapters) { fixture.pack.Add(kGuidePath, GuideXml(chapters)); }
    void Picture(const std::string& name, irr::video::SColor colour) {
        AddGuidePicture(fixture, database, name, colour, ++m_pictures);
    }
    void Draw() { Render(kBackground, [&] { guide->Render(1); }); }
    // A click at the point: the mouse moves there, the guide draws (its hover link), then takes the click.
    bool Click(float x, float y) {
        fixture.app.mousePos = irr::core::vector2df(x, y);
        Draw();
        return guide->OnClick();
    }
    stratguide::CStrategyGuide& Guide() { return stratguide::GetStrategyGuide(); }
    stratguide::details::CChapter& Chapter() { return *Guide().GetCurrentChapter(); }
    stratguide::details::CPage& Page() { return *Chapter().GetCurrentPage(); }

    static inline const irr::video::SColor kBackground{255, 128, 128, 128};
    GuideScene guideScene{kScene};
    std::shared_ptr<stratguide::CStrategyGuideWidget> guide;

private:
    uint32_t m_pictures = 0;
    uint32_t m_widgets = 0;
};

}  // namespace VE::Test
