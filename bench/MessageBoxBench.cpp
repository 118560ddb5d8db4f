// The sample's message box ("UI/MSGBOX") with a two-line text, laid out by its scene class
// from the sample's pack and drawn on the OpenGL driver (under Xvfb, Mesa's software
// renderer), each iteration one frame the renderer finishes, against the same quads on the
// same pictures, one draw2DVertexPrimitiveList call per picture: the box's pieces and the
// text's glyphs. Target: within 1.3x of those calls.
// The pieces' quads need their own pictures in the floor: drawn from the font page, as one
// call would need them, they sample texels that are mostly transparent, which the renderer's
// alpha test drops, and the floor does a third less work than any draw of the box.

#include "interfaces/SceneLayer.h"
#include "game/scenes/DialogScenes.h"
#include "game/progress/Dialogs.h"
#include "scenery/Widget.h"
#include "support/GlyphQuads.h"
#include "support/SampleSceneBench.h"
#include "support/TempDir.h"
#include "support/TextBenchDevice.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace irr;
using namespace irr::video;

constexpr const char* kFont = "campanile36_en";
constexpr const char* kText = "Somewhere below, a bell rings. The butler will come up the stairs in a moment.";
constexpr int32_t kPopups = int32_t(VE::EApplicationSceneLayer::POPUPS);

VE::Bench::CTextBenchDevice* g_device = nullptr;
std::shared_ptr<VE::CMessageBoxScene> g_box;

void BM_MessageBox(benchmark::State& state) {
    if (!g_device->IsOpenGL()) return state.SkipWithError("needs an X display for OpenGL");
    for (auto _ : state) g_device->Frame([&] { g_box->Render(); });
}

// The drawn widgets' quads of the tree under the widget, in drawing order, one list per
// picture.
void AddWidgetQuads(std::vector<VE::Bench::TGlyphQuads>& calls, VE::IWidget& widget) {
    const VE::CPolygon& polygon = widget.GetScreenPolygon();
    if (widget.GetSprite() && widget.GetVisible() && widget.GetAlpha() > 2 && !polygon.vertices.empty()) {
        VE::Bench::TGlyphQuads& quads = calls.emplace_back();
        quads.UsePage(widget.GetSprite()->GetTexture());
        quads.vertices = polygon.vertices;
        quads.indices.assign(polygon.indices.begin(), polygon.indices.end());
    }
    for (VE::IWidget* child : widget.children) AddWidgetQuads(calls, *child);
}

// Fair floor: the box's pieces and the text's glyphs on their own pictures, one call per
// picture, the least any draw of the box sends and rasterises.
void BM_OneCallPerPicture(benchmark::State& state) {
    if (!g_device->IsOpenGL()) return state.SkipWithError("needs an X display for OpenGL");
    ITexture* page = g_device->FontPage("campanile36_en_0.png");
    if (!page) return state.SkipWithError("no font page picture");
    std::vector<VE::Bench::TGlyphQuads> calls;
    for (VE::IWidget* root : g_box->GetWidgetList()) AddWidgetQuads(calls, *root);
    VE::CWidget* place = g_box->FindWidgetByName("text_place");
    if (!place) return state.SkipWithError("no text_place");
    VE::Bench::TGlyphQuads& text = calls.emplace_back();
    text.UsePage(page);
    VE::CWordWrapTextPrinter printer(kFont);
    printer.SetMaxWidth(place->GetWidth());
    printer.SetText(kText);
    const core::rectf box = place->GetScreenBoundingBox();
    VE::Bench::AddGlyphQuads(text, printer, box.UpperLeftCorner.X, box.UpperLeftCorner.Y, SColor(255, 240, 220, 170),
                             page->getSize());
    state.counters["calls"] = double(calls.size());
    for (auto _ : state)
        g_device->Frame([&] {
            for (const VE::Bench::TGlyphQuads& quads : calls) quads.Draw(*g_device->driver);
        });
}

BENCHMARK(BM_MessageBox)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_OneCallPerPicture)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    const std::string base = std::string(VE_BINARY_DIR) + "/sample";
    VE::Test::TempDir logs;
    std::filesystem::current_path(base);
    VE::CreateLogWriters(logs.Path(), "AppLog.html", "QuestLog.html");
    VE::Bench::CTextBenchDevice device(1024, 768);
    g_device = &device;
    device.LoadFont(kFont, "campanile36_en.fnt");  // from the fonts' own pack, as the game keeps them loose

    // The box's folder, pictures and script from the sample's pack.
    VE::Test::FakeApplication& application = device.application;
    VE::CGameDatabase database;
    VE::CSavedGame saved;
    std::unique_ptr<VE::IResourcePack> pack;
    std::optional<VE::CScriptEngine> engine;
    application.savedGame = &saved;
    application.baseDirectory = base;
    application.device = device.device;
    if (!VE::Bench::OpenSampleGame(base, application, database, pack, engine)) return 1;
    VE::UI::DialogState().current.text = kText;
    g_box = std::make_shared<VE::CMessageBoxScene>("ui/msgbox", kPopups);
    application.scenes[size_t(kPopups)] = g_box.get();
    g_box->OnSceneLoad();
    if (device.IsOpenGL()) device.Frame([&] { g_box->Render(); });  // the screen polygons of the layout

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("message box laid out and drawn by its scene vs one draw2DVertexPrimitiveList call per picture",
                        "BM_MessageBox", "BM_OneCallPerPicture", 1.3);

    application.scenes = {};
    g_box.reset();
    VE::UI::ResetDialogState();
    engine.reset();
    application.device = nullptr;
    benchmark::Shutdown();
    return 0;
}
