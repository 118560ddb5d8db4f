// Drawing a scene's widget tree per frame on the OpenGL driver through the scene's own render:
// 2,000 small widgets on atlas pages (nested, turned, alpha-blended, every tenth subtree with
// a line of text), against Irrlicht drawing the same quads with one draw2DImage call each,
// and against one draw2DVertexPrimitiveList call per texture (blended, as the widgets are). Pictures are drawn
// unfiltered, as Irrlicht's 2D calls draw them. Also the widgets' own share of the frame and
// the cost of advancing 2,000 envelope animators. Prints the figures (processor time: Mesa's
// software renderer draws on the calling thread) and their ratios; needs an X display.

#include "data/GameDatabase.h"
#include "resources/FontManager.h"
#include "interfaces/ISprite.h"
#include "resources/QuadBatch.h"
#include "resources/SpriteBase.h"
#include "resources/TextPrinters.h"
#include "resources/TextureAtlasSet.h"
#include "scenery/BaseScene.h"
#include "scenery/DatabaseMakers.h"
#include "scenery/SceneDoubles.h"
#include "scenery/Widget.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"

#include "support/PageQuads.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace {

using namespace VE;
using irr::video::SColor;

constexpr int kRoots = 200;
constexpr int kChildren = 3;       // per root
constexpr int kGrandchildren = 2;  // per child: 200 x (1 + 3 + 6) = 2,000 widgets
constexpr int kPictures = 16;      // on atlas pages of 32 x 32
constexpr int kSide = 8;           // pixels

// A widget that shows a line of text over its picture.
class CTextWidget : public CWidget {
public:
    CTextWidget(IScene* scene, const std::string& subclassName) : CWidget(scene, subclassName), printer("arial_16") {
        printer.SetText("Find the key");
    }
    void DrawContent() override {
        const TPoint at = GetScreenPos();
        printer.Draw(at.X, at.Y);
    }
    COneLineTextPrinter printer;
};

struct TWorld {
    irr::IrrlichtDevice* device = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
    Test::MemoryResourcePack pack;
    CGameDatabase database;
    Test::FakeApplication app;
    std::unique_ptr<CTextureAtlasSet> atlases;
    std::unique_ptr<CBaseScene> scene;
    std::vector<CTextWidget*> texts;

    // What the per-call baseline draws: every widget's quad in drawing order.
    struct TQuad {
        irr::video::ITexture* page;
        irr::core::recti source;
        irr::core::position2di at;
        SColor colour;
    };
    std::vector<TQuad> quads;
    Bench::CPageQuads pages;
};

TWorld* g_world = nullptr;

void BeginFrame() {
    g_world->driver->beginScene(true, false, SColor(255, 0, 0, 0));
    Test::SetPixelTransforms(g_world->driver);
}

// The frame alone (clear, 2D set-up, end), which every variant pays.
void BM_EmptyFrame(benchmark::State& state) {
    for (auto _ : state) {
        BeginFrame();
        g_world->driver->endScene();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_WidgetTree(benchmark::State& state) {
    for (auto _ : state) {
        BeginFrame();
        g_world->scene->Render();
        g_world->driver->endScene();
    }
}
BENCHMARK(BM_WidgetTree)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The same walk with no driver to draw through: the widgets' own share of the frame.
void BM_WidgetTreeWalk(benchmark::State& state) {
    g_world->app.videoDriver = nullptr;
    for (auto _ : state) g_world->scene->Render();
    g_world->app.videoDriver = g_world->driver;
}
BENCHMARK(BM_WidgetTreeWalk)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void DrawTexts() {
    for (CTextWidget* text : g_world->texts) text->DrawContent();
}

void BM_Draw2DImageEach(benchmark::State& state) {
    for (auto _ : state) {
        BeginFrame();
        for (const TWorld::TQuad& quad : g_world->quads)
            g_world->driver->draw2DImage(quad.page, quad.at, quad.source, nullptr, quad.colour, true);
        DrawTexts();  // one call per glyph outside a batch
        g_world->driver->endScene();
    }
}
BENCHMARK(BM_Draw2DImageEach)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_OneCallPerTexture(benchmark::State& state) {
    for (auto _ : state) {
        BeginFrame();
        g_world->pages.Draw(g_world->driver);
        {
            CQuadBatch::TScope batch;  // one call for the font page
            DrawTexts();
        }
        g_world->driver->endScene();
    }
}
BENCHMARK(BM_OneCallPerTexture)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// 2,000 widgets, each with a looping envelope on its x.
void BM_EnvelopeAnimators(benchmark::State& state) {
    Test::WidgetScene scene(0);
    for (int i = 0; i < 2000; ++i) {
        auto widget = scene.AddRoot(std::make_shared<CWidget>(&scene, ""));
        auto envelope = std::make_shared<CEnvelopeAnimator>();
        envelope->animatorfield = EAnimatorField::X;
        envelope->envelope = Generated::EnvelopeType(i % 3);  // linear, sin, cos
        envelope->duration = 1000 + uint64_t(i);
        envelope->p_end = 100;
        envelope->SetLoop(true);
        widget->AddAnimator(envelope);
    }
    uint64_t time = 0;
    for (auto _ : state) {
        time += 16;
        for (IWidget* root : scene.tree.GetRoots()) root->UpdateAnimators(time);
    }
    state.counters["animators"] = 2000;
}
BENCHMARK(BM_EnvelopeAnimators)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

GuidT<GUID_TEXTURE> AddPicture(TWorld& world, int index) {
    const std::string name = "p" + std::to_string(index);
    irr::video::IImage* image = Test::SolidImage(world.driver, irr::video::ECF_A8R8G8B8, kSide, kSide,
                                                 SColor(255, 40 + 12 * index, 200 - 10 * index, 15 * index));
    world.pack.Add("data/bench/" + name + ".png", Test::EncodeImage(world.device, image, "a.png"));
    image->drop();
    auto definition = std::make_shared<CTextureInfo>(TPathTemplate("data/bench"));
    definition->uid = GuidT<GUID_TEXTURE>(uint32_t(index + 1), 0, 0, 0);
    definition->file = name + ".png";
    definition->rawsz = {kSide, kSide};
    definition->format = Generated::Format::Jpg24Alpha8;
    world.database.textures.Set(definition->uid, definition);
    return definition->uid;
}

void BuildTree(TWorld& world) {
    std::vector<GuidT<GUID_TEXTURE>> pictures;
    for (int i = 0; i < kPictures; ++i) pictures.push_back(AddPicture(world, i));
    // Widgets draw atlas sprites; a page fills before the next one opens.
    world.database.SetSpriteMaker(
        [&world](const CTextureInfo& definition) { return definition.CreateAtlasSprite(world.atlases.get()); });
    CBaseScene& scene = *world.scene;
    int made = 0;
    const auto make = [&](IWidget* parent, float x, float y, int picture, bool text) {
        std::shared_ptr<CWidget> widget = text ? std::make_shared<CTextWidget>(&scene, "") : std::make_shared<CWidget>(&scene, "");
        widget->uid = GuidT<GUID_WIDGET>(uint32_t(++made), 0, 0, 0);
        widget->SetPosition({x, y});
        widget->SetWidth(kSide);
        widget->SetHeight(kSide);
        widget->SetColor({255, 255, 255, 200});
        widget->tex_filter = ETextureFilteringMode::Off;
        widget->SetImage(pictures[size_t(picture)]);
        if (text) world.texts.push_back(static_cast<CTextWidget*>(widget.get()));
        if (parent) {
            parent->AddChild(widget);
        } else {
            scene.GetWidgetTree().GetRoots().push_back(widget.get());  // as the folder loader adds roots
            scene.GetWidgetTree().RegisterWidget(widget);
        }
        return widget;
    };
    for (int r = 0; r < kRoots; ++r) {
        const int picture = r * kPictures / kRoots;  // a subtree shows one picture, neighbours mostly the same
        auto root = make(nullptr, float(40 + (r % 20) * 48), float(40 + (r / 20) * 70), picture, false);
        root->CenterPivot();
        root->SetAngle(float(r % 7) * 10.0f);
        for (int c = 0; c < kChildren; ++c) {
            auto child = make(root.get(), float(12 * c - 12), 12, picture, c == 1 && r % 10 == 0);
            for (int g = 0; g < kGrandchildren; ++g) make(child.get(), float(10 * g), 12, picture, false);
        }
    }
}

// Every widget's quad as drawn by one frame of the scene: for the per-call baseline its page,
// source pixels and screen corner; for the batched one its screen polygon, gathered by page.
void GatherQuads(TWorld& world) {
    BeginFrame();
    world.scene->Render();
    world.driver->endScene();
    std::vector<IWidget*> order;
    std::vector<IWidget*> stack(world.scene->GetWidgetList().rbegin(), world.scene->GetWidgetList().rend());
    while (!stack.empty()) {
        IWidget* widget = stack.back();
        stack.pop_back();
        order.push_back(widget);
        for (auto it = widget->children.rbegin(); it != widget->children.rend(); ++it) stack.push_back(*it);
    }
    for (IWidget* widget : order) {
        ISprite* sprite = widget->GetSprite();
        irr::video::ITexture* page = sprite->GetTexture();
        const irr::core::rectf t = sprite->GetTextureRect();
        const irr::core::dimension2du size = page->getOriginalSize();
        const irr::core::recti source(int(t.UpperLeftCorner.X * float(size.Width)), int(t.UpperLeftCorner.Y * float(size.Height)),
                                      int(t.LowerRightCorner.X * float(size.Width)), int(t.LowerRightCorner.Y * float(size.Height)));
        const IWidget::TPoint at = widget->GetScreenPos();
        world.quads.push_back({page, source, {int(at.X), int(at.Y)}, SColor(200, 255, 255, 255)});
    }
    world.pages.Gather(world.scene->GetWidgetList());
}

}  // namespace

int main(int argc, char** argv) {
    Bench::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::printf("widget tree: no X display, nothing measured\n");
        return 0;
    }
    std::cout.setstate(std::ios::failbit);  // the log goes to standard output before it has files
    TWorld world;
    g_world = &world;
    for (const auto& entry : std::filesystem::directory_iterator(VE_SAMPLE_FONTS_DIR))
        world.pack.Add("data/fonts/" + entry.path().filename().string(), Test::ReadFileBytes(entry.path().string()));
    world.device = Test::CreateTestDevice(irr::video::EDT_OPENGL, 1024, 768);
    if (!world.device) {
        std::cout.clear();
        std::printf("widget tree: no OpenGL device, nothing measured\n");
        return 0;
    }
    world.driver = world.device->getVideoDriver();
    world.app.resourcePack = &world.pack;
    world.app.database = &world.database;
    world.app.videoDriver = world.driver;
    CSpriteBase::InitSharedQuad();
    CFontManager::LoadFont("arial_16", "data/fonts/arial16_en.fnt");
    world.atlases = std::make_unique<CTextureAtlasSet>("$BENCH", 32, 32, 0);
    world.pack.Add("data/locations/bench/tree/scene.xml", "<Scene uid=\"0000005c-0000-0000-0000-000000000001\"/>");
    world.pack.Add("data/locations/bench/tree/widgets.xml", "<Scene/>");
    world.scene = std::make_unique<CBaseScene>("bench/tree", 0);
    world.app.scenes[0] = world.scene.get();
    BuildTree(world);
    world.atlases->FinalizeAll();
    GatherQuads(world);
    std::cout.clear();

    Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double empty = reporter.CpuTime("BM_EmptyFrame");
    const double walk = reporter.CpuTime("BM_WidgetTreeWalk");
    const double envelopes = reporter.CpuTime("BM_EnvelopeAnimators");
    std::printf("widget tree of %zu widgets on %zu atlas pages; the empty frame %.0f us\n",
                world.scene->GetWidgetTree().GetIndex().size(), world.atlases->GetPageCount(), empty);
    reporter.PrintRatio("widget tree vs one draw2DImage call per quad", "BM_WidgetTree", "BM_Draw2DImageEach", 0.5);
    reporter.PrintRatio("widget tree vs one call per texture page", "BM_WidgetTree", "BM_OneCallPerTexture", 1.3);
    if (walk > 0) std::printf("widget walk without drawing: %.0f ns per widget\n", walk * 1000.0 / 2000.0);
    if (envelopes > 0) std::printf("envelope animators: %.1f ns per animator per frame\n", envelopes * 1000.0 / 2000.0);

    world.texts.clear();
    world.scene.reset();
    world.atlases.reset();
    CFontManager::Clear();
    world.app.videoDriver = nullptr;
    world.device->drop();
    return 0;
}
