// The text printers' two costs with the sample font "arial_16": laying a paragraph out (when
// its text or width changes) and drawing the laid-out paragraph with its shadow (every
// frame). The draw runs on the OpenGL driver (under Xvfb, Mesa's software renderer), each
// iteration one frame that the renderer finishes; the printer hands the glyphs of a font page
// to the driver as one batch, and is compared with one draw2DVertexPrimitiveList call of the
// same glyph quads in the same frame. Target: the draw within 1.3x of that call.

#include "resources/AtlasSprite.h"
#include "resources/BitmapFont.h"
#include "resources/FontManager.h"
#include "resources/SpriteBase.h"
#include "resources/TextPrinters.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"

#include "support/GlyphQuads.h"
#include "support/TextBenchDevice.h"
#include "support/TimeReporter.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace irr;
using namespace irr::video;

const char kParagraph[] =
    "Find the [[item:golden key]] hidden somewhere in the [[location:old library]] before the clock strikes "
    "midnight. [[character:Ann]] says the key opens the chest behind the tall shelves, but the shelves are "
    "locked and the librarian has gone home. Look for a note, a lever or a loose brick: anything that helps. "
    "Then open the chest, take the map and bring it to the [[location:harbour]] where the ship waits.";
constexpr float kShadowOffset = 1.25f;

VE::Bench::CTextBenchDevice* g_device = nullptr;

VE::CWordWrapTextPrinter MakePrinter() {
    VE::CWordWrapTextPrinter printer("arial_16");
    printer.SetMaxWidth(400.0f);
    printer.SetText(kParagraph);
    return printer;
}

void BM_LayoutParagraph(benchmark::State& state) {
    VE::CWordWrapTextPrinter printer("arial_16");
    printer.SetMaxWidth(400.0f);
    for (auto _ : state) {
        printer.SetText(kParagraph);
        benchmark::DoNotOptimize(printer.runs.data());
    }
    state.counters["words"] = double(printer.runs.size());
}

size_t CountGlyphs(const VE::CWordWrapTextPrinter& printer) {
    size_t glyphs = 0;  // the paragraph is ASCII: one glyph per byte of its words, twice with the shadow
    for (const VE::TextRun& run : printer.runs) glyphs += 2 * run.word.size();
    return glyphs;
}

void BM_DrawParagraph(benchmark::State& state) {
    if (!g_device->IsOpenGL()) return state.SkipWithError("needs an X display for OpenGL");
    VE::CWordWrapTextPrinter printer = MakePrinter();
    for (auto _ : state) g_device->Frame([&] { benchmark::DoNotOptimize(printer.DrawShadowed(10.0f, 10.0f, kShadowOffset)); });
    state.counters["glyphs/s"] =
        benchmark::Counter(double(CountGlyphs(printer)) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Fair floor: the same quads and material in one call, the least any draw of these glyphs sends and rasterises.
void BM_OneVertexListCall(benchmark::State& state) {
    if (!g_device->IsOpenGL()) return state.SkipWithError("needs an X display for OpenGL");
    const VE::CWordWrapTextPrinter printer = MakePrinter();
    ITexture* page = g_device->FontPage("arial16_en_0.png");
    if (!page) return state.SkipWithError("no font page picture");
    VE::Bench::TGlyphQuads quads;
    quads.UsePage(page);
    VE::Bench::AddGlyphQuads(quads, printer, 10.0f + kShadowOffset, 10.0f + kShadowOffset, SColor(255, 0, 0, 0),
                             page->getSize());
    VE::Bench::AddGlyphQuads(quads, printer, 10.0f, 10.0f, SColor(255, 255, 255, 255), page->getSize());
    for (auto _ : state) g_device->Frame([&] { quads.Draw(*g_device->driver); });
    state.counters["glyphs/s"] = benchmark::Counter(double(quads.indices.size() / 6) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

BENCHMARK(BM_LayoutParagraph)->MeasureProcessCPUTime();
BENCHMARK(BM_DrawParagraph)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_OneVertexListCall)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    const auto close = [](const VE::Bench::CTimeReporter& reporter) {
        std::printf("glyphs of the shadowed paragraph: %zu\n", CountGlyphs(MakePrinter()));
        reporter.PrintRatio("shadowed paragraph, printer draw vs one draw2DVertexPrimitiveList call", "BM_DrawParagraph",
                            "BM_OneVertexListCall", 1.3);
    };
    return VE::Bench::RunTextBenchmarks(&argc, argv, g_device, 640, 480, "arial_16", "arial16_en.fnt", close);
}
