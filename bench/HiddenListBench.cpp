// The hidden-object list of the HUD: its twelve text entries ("script" font, half of them
// shaded as the list shades entries that wait for an action) laid out and drawn as widgets,
// in one batch as the HUD's scene render draws its roots, on the OpenGL driver (under Xvfb,
// Mesa's software renderer), each iteration one frame the renderer finishes, against one
// draw2DVertexPrimitiveList call of the same glyph quads. Target: within 1.3x of that call.

#include "interfaces/SceneLayer.h"
#include "resources/AtlasSprite.h"
#include "resources/FontManager.h"
#include "resources/QuadBatch.h"
#include "resources/SpriteBase.h"
#include "scenery/SceneDoubles.h"
#include "scenery/TextWidget.h"
#include "support/FakeApplication.h"
#include "support/GlyphQuads.h"
#include "support/ImageFixtures.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"
#include "support/TextBenchDevice.h"
#include "support/TimeReporter.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace irr;
using namespace irr::video;

constexpr const char* kFont = "script";
const char* const kLabels[] = {"Book",        "Candle", "3x Silver coin", "Letter", "Quill",     "Ring",
                               "2x Gold key", "Lamp",   "Hourglass",      "Globe",  "Spectacles", "Inkwell"};
constexpr float kShadeOffset = 1.25f;

VE::Bench::CTextBenchDevice* g_device = nullptr;

core::vector2df EntryPlace(int i) { return {140.0f + float(i % 6) * 145.0f, 710.0f + float(i / 6) * 29.0f}; }

void BM_ListEntries(benchmark::State& state) {
    if (!g_device->IsOpenGL()) return state.SkipWithError("needs an X display for OpenGL");
    VE::Test::WidgetScene scene(int32_t(VE::EApplicationSceneLayer::UI));
    std::vector<std::shared_ptr<VE::CTextWidget>> entries;
    for (int i = 0; i < 12; ++i) {
        auto entry = scene.AddRoot(std::make_shared<VE::CTextWidget>(&scene, "text"));
        entry->SetPosition(EntryPlace(i));
        entry->SetWidth(140.0f);
        entry->SetHeight(28.0f);
        const bool waiting = i % 2 == 1;
        entry->SetColor(waiting ? VE::TColor_t{255, 75, 0, 255} : VE::TColor_t{0, 0, 0, 255});
        entry->SetShade(waiting);
        entries.push_back(entry);
    }
    for (auto _ : state)
        g_device->Frame([&] {
            for (int i = 0; i < 12; ++i) entries[size_t(i)]->SetText(kLabels[i], kFont);
            // The HUD's scene render draws its roots in one batch, as here.
            const VE::CQuadBatch::TScope batch;
            for (const auto& entry : entries) entry->Render(1);
        });
}

// Fair floor: the same glyphs (shades included) with one material in one call, the least any
// draw of the list sends and rasterises.
void BM_OneBatchedCall(benchmark::State& state) {
    if (!g_device->IsOpenGL()) return state.SkipWithError("needs an X display for OpenGL");
    ITexture* page = g_device->FontPage("script_0.png");
    if (!page) return state.SkipWithError("no font page picture");
    VE::Bench::TGlyphQuads quads;
    quads.UsePage(page);
    for (int i = 0; i < 12; ++i) {
        VE::CWordWrapTextPrinter printer(kFont);
        printer.SetMaxWidth(140.0f);
        printer.SetText(kLabels[i]);
        const core::vector2df place = EntryPlace(i);
        if (i % 2 == 1)
            VE::Bench::AddGlyphQuads(quads, printer, place.X + kShadeOffset, place.Y + kShadeOffset,
                                     SColor(255, 0, 0, 0), page->getSize());
        VE::Bench::AddGlyphQuads(quads, printer, place.X, place.Y, SColor(255, 255, 75, 0), page->getSize());
    }
    for (auto _ : state) g_device->Frame([&] { quads.Draw(*g_device->driver); });
}

BENCHMARK(BM_ListEntries)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_OneBatchedCall)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    const auto close = [](const VE::Bench::CTimeReporter& reporter) {
        reporter.PrintRatio("twelve list entries, widgets laid out and drawn vs one draw2DVertexPrimitiveList call",
                            "BM_ListEntries", "BM_OneBatchedCall", 1.3);
    };
    return VE::Bench::RunTextBenchmarks(&argc, argv, g_device, 1024, 768, kFont, "script.fnt", close);
}
