// A page of the strategy guide: four paragraphs in the "script" font, the page number and four
// thumbnails drawn by the guide widget on the OpenGL driver (under Xvfb, Mesa's software
// renderer), each iteration one frame the renderer finishes, against the same quads on the
// same pictures, one draw2DVertexPrimitiveList call per picture. Target: within 1.3x of
// those calls. (From the font page, as one call would need them, the thumbnails' quads sample
// texels that are mostly transparent, which the renderer's alpha test drops: less work than
// any draw of the page.)

#include "interfaces/SceneLayer.h"
#include "data/GameDatabase.h"
#include "game/guide/StrategyGuide.h"
#include "game/guide/StrategyGuideWidget.h"
#include "resources/AtlasSprite.h"
#include "resources/SpriteStandalone.h"
#include "scenery/SceneDoubles.h"
#include "support/GlyphQuads.h"
#include "support/TempDir.h"
#include "support/TextBenchDevice.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace irr;
using namespace irr::video;

constexpr const char* kFont = "script";
constexpr float kWrap = 440.0f;
const core::vector2df kTextCorner{60, 60};
const core::rectf kThumbnail{700, 80, 900, 200};  // pitch 164
const char* const kParagraphs[] = {
    "The great hall is where the night begins. The fire burns in the hearth and the lamp on the table "
    "lights when touched.",
    "The brass key lies on the rug. Pick it up and carry it onto the lock of the chest: the chest opens "
    "and stays open.",
    "The door at the back of the hall leads out into the garden once the hall has shown you its secrets.",
    "In the garden the fountain glitters and the owl hoots when touched. The pond ripples under the moon."};

// Borrowed from main, which sets it before the benchmarks run and keeps the device alive until
// they are done.
VE::Bench::CTextBenchDevice* g_device = nullptr;

// Answers name lookups from the scene's own tree, which is how the named boxes added below can be
// found.
class GuideScene : public VE::Test::WidgetScene {
public:
    using WidgetScene::WidgetScene;
    size_t FindWidgetsByName(const std::string& name, TWidgetList& list) override {
        return tree.FindWidgetsByName(name, list);
    }
};

// The thumbnails' pictures, solid colours.
IImage* ThumbnailImage(uint32_t i) {
    // Red runs 0, 60, 120, 180 for the four pictures. The caller owns the image and has to drop
    // it.
    return VE::Test::SolidImage(g_device->driver, ECF_A8R8G8B8, 320, 240, SColor(255, 60 * i, 90, 120));
}

// Chapter 0 is an empty contents page; chapter 1 holds the measured page and a second, empty one,
// which is why the floor prints "1 / 2". The paragraphs go in unescaped, so they must not contain
// markup characters.
std::string GuideXml() {
    std::string page = "<page>";
    for (const char* text : kParagraphs) page += std::string("<p>") + text + "</p>";
    for (int i = 0; i < 4; ++i) page += "<img src=\"pic" + std::to_string(i) + "\"/>";
    page += "</page>";
    return "<strategyguide><chapter id=\"toc\"><page/></chapter><chapter id=\"c1\">" + page + "<page/></chapter>"
           "</strategyguide>";
}

// Builds the guide's whole surroundings (database, resource pack, scene, boxes) outside the timed
// loop, then times the widget's Render alone. The library may call this function several times, so
// it has to leave the shared application as it found it.
void BM_GuidePage(benchmark::State& state) {
    if (!g_device->IsOpenGL()) return state.SkipWithError("needs an X display for OpenGL");
    VE::CGameDatabase database;
    database.SetSpriteMaker([](const VE::CTextureInfo& definition) -> std::shared_ptr<VE::ISprite> {
        return std::make_shared<VE::CSpriteStandalone>("CreateStandalone_Spr", definition.GetPath());
    });
    g_device->application.database = &database;
    // A picture is known in two places: its encoded bytes in the pack and its definition in the
    // database. Both use the name that the img tags give, "pic0" to "pic3", and the uids differ in
    // their first part, 1 to 4.
    for (uint32_t i = 0; i < 4; ++i) {
        IImage* image = ThumbnailImage(i);
        const std::string name = "pic" + std::to_string(i);
        g_device->pack.Add(std::string(VE::stratguide::kGuideTextureFolder) + name + ".png",
                           VE::Test::EncodeImage(g_device->device, image, "a.png"));
        image->drop();
        auto definition = std::make_shared<VE::CTextureInfo>(VE::TPathTemplate("data/locations/MISC/STRATEGYGUIDE/tex"));
        definition->file = name;
        definition->uid = VE::TTextureGuid(i + 1, 7, 7, 7);
        database.textures.Set(definition->uid, definition);
    }
    g_device->pack.Add(VE::stratguide::kGuideFile, GuideXml());

    GuideScene scene(int32_t(VE::EApplicationSceneLayer::SCENE));
    g_device->application.scenes[size_t(VE::EApplicationSceneLayer::SCENE)] = &scene;
    // A plain widget that contributes just a name and a rectangle; the guide is drawn by its own
    // widget, and the boxes themselves are never rendered here.
    const auto box = [&](const char* name, const core::rectf& place) {
        auto widget = scene.AddRoot(std::make_shared<VE::CWidget>(&scene, "plain"));
        widget->id = name;
        widget->SetPosition(place.UpperLeftCorner);
        widget->SetWidth(place.getWidth());
        widget->SetHeight(place.getHeight());
    };
    const core::rectf text(kTextCorner, core::dimension2df(kWrap, 500));
    box("text", text);
    box("text1", text);
    box("text2", text);
    box("mini_illustration", kThumbnail);
    // The guide's scene always has its page turner; without it the widget looks its scene's
    // widgets up again at every draw.
    box("page_back", core::rectf(40, 700, 90, 740));
    auto guide = scene.AddRoot(std::make_shared<VE::stratguide::CStrategyGuideWidget>(&scene, "strategyguide"));
    guide->SetWidth(1024);
    guide->SetHeight(768);
    // Done after the boxes are in the scene and before timing starts, so that finding them is not
    // part of the measured frames.
    guide->BindPageWidgets();
    guide->ShowChapter(1);

    for (auto _ : state) g_device->Frame([&] { guide->Render(1); });
    // The guide and the application outlive this function, while the scene and database are
    // locals. Chapters and pointers are cleared before those go, or the next run would meet
    // dangling ones.
    VE::stratguide::GetStrategyGuide().ClearChapters();
    g_device->application.scenes[size_t(VE::EApplicationSceneLayer::SCENE)] = nullptr;
    g_device->application.database = nullptr;
}

// Fair floor: the same glyphs and page number in one call, each thumbnail's quad on its own
// picture in one call, the least any draw of the page sends and rasterises.
void BM_OneCallPerPicture(benchmark::State& state) {
    if (!g_device->IsOpenGL()) return state.SkipWithError("needs an X display for OpenGL");
    ITexture* page = g_device->driver->getTexture((std::string(VE_SAMPLE_FONTS_DIR) + "/script_0.png").c_str());
    if (!page) return state.SkipWithError("no font page picture");
    VE::Bench::TGlyphQuads quads;
    // The material comes from an atlas sprite without a texture, so the floor draws with a
    // sprite's render state; the font page is then put in its first layer.
    quads.material = VE::CAtlasSprite(nullptr, 0, 0, 0, 0, 0, 0).GetMaterial();
    quads.material.setTexture(0, page);
    quads.filtered = true;  // the guide's printers ask for filtering
    std::vector<VE::Bench::TGlyphQuads> thumbnails(4);
    // Repeats the page's layout by hand: wrap width, line spacing of -5 and a gap of 10 after each
    // paragraph. A paragraph 80 high at y = 60 puts the next at 150. If the widget's layout
    // changes, these numbers must follow, or the two sides no longer draw the same quads.
    float y = kTextCorner.Y;
    for (const char* text : kParagraphs) {
        VE::CWordWrapTextPrinter printer(kFont);
        printer.extraLineSpacing = -5.0f;
        printer.SetMaxWidth(kWrap);
        printer.SetText(VE::stratguide::details::NormaliseParagraphText(text));
        VE::Bench::AddGlyphQuads(quads, printer, kTextCorner.X, y, SColor(0xFF000011), page->getSize());
        y += printer.GetHeight() + 10.0f;
    }
    VE::COneLineTextPrinter number(kFont);
    number.SetText("1 / 2");
    VE::Bench::AddGlyphQuads(quads, number, 340, 590, SColor(0xFF000000), page->getSize());
    for (uint32_t i = 0; i < 4; ++i) {
        const std::string name = "floor_pic" + std::to_string(i);
        // The driver keeps textures by name, so a repeated run of this function finds the picture
        // of the earlier one and does not add it twice.
        ITexture* picture = g_device->driver->findTexture(name.c_str());
        if (!picture) {
            IImage* image = ThumbnailImage(i);
            picture = g_device->driver->addTexture(name.c_str(), image);
            image->drop();
        }
        VE::Bench::TGlyphQuads& thumbnail = thumbnails[i];
        thumbnail.UsePage(picture);
        thumbnail.filtered = true;  // scaled
        // The tops are 80, 244, 408 and 572, and the last bottom is 692, inside the window's 768.
        const float top = kThumbnail.UpperLeftCorner.Y + float(i) * 164.0f, bottom = top + kThumbnail.getHeight();
        const float left = kThumbnail.UpperLeftCorner.X, right = kThumbnail.LowerRightCorner.X;
        const core::vector3df normal(0, 0, -1);
        // Corners run clockwise from the top left, with texture coordinates that cover the whole
        // picture. The indices below split them into two triangles along the diagonal from corner
        // 0 to corner 2, so the order of the corners must stay.
        const std::pair<core::vector2df, core::vector2df> corners[] = {{{left, top}, {0, 0}},
                                                                       {{right, top}, {1, 0}},
                                                                       {{right, bottom}, {1, 1}},
                                                                       {{left, bottom}, {0, 1}}};
        for (const auto& [corner, uv] : corners)
            thumbnail.vertices.emplace_back(core::vector3df(corner.X, corner.Y, 0), normal, SColor(0xFFFFFFFF), uv,
                                            core::vector2df());
        thumbnail.indices = {0, 1, 2, 0, 2, 3};
    }
    for (auto _ : state)
        g_device->Frame([&] {
            // Five draws a frame: the text with the page number, then the four thumbnails.
            quads.Draw(*g_device->driver);
            for (const VE::Bench::TGlyphQuads& thumbnail : thumbnails) thumbnail.Draw(*g_device->driver);
        });
}

// Process CPU time counts every thread, so work that a software renderer hands to its own threads
// is included on both sides.
BENCHMARK(BM_GuidePage)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_OneCallPerPicture)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    VE::Bench::CTextBenchDevice device(1024, 768);
    // Has to be set before the benchmarks run, as both read it at once; the fonts are loaded ahead
    // of them too, since the printers refer to them by name.
    g_device = &device;
    device.LoadFont(kFont, "script.fnt");
    device.LoadFont("campanile26_en", "campanile26_en.fnt");

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Runs after the benchmarks, once the reporter has their figures. The two names must match the
    // registered functions exactly; 1.3 is the target ratio.
    reporter.PrintRatio("a guide page (four paragraphs, four thumbnails) drawn by its widget vs one "
                        "draw2DVertexPrimitiveList call per picture", "BM_GuidePage", "BM_OneCallPerPicture", 1.3);

    benchmark::Shutdown();
    return 0;
}
