// The text printers' two costs: laying a paragraph out (when its text or width changes) and
// drawing the laid-out paragraph (every frame), with the sample font "arial_16" on the null
// driver. Prints both figures, glyphs per second of drawing and the ratio of the two.

#include "resources/FontManager.h"
#include "resources/SpriteBase.h"
#include "resources/TextPrinters.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"

#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

namespace {

const char kParagraph[] =
    "Find the [[item:golden key]] hidden somewhere in the [[location:old library]] before the clock strikes "
    "midnight. [[character:Ann]] says the key opens the chest behind the tall shelves, but the shelves are "
    "locked and the librarian has gone home. Look for a note, a lever or a loose brick: anything that helps. "
    "Then open the chest, take the map and bring it to the [[location:harbour]] where the ship waits.";

void BM_LayoutParagraph(benchmark::State& state) {
    VE::CWordWrapTextPrinter printer("arial_16");
    printer.SetMaxWidth(400.0f);
    for (auto _ : state) {
        printer.SetText(kParagraph);
        benchmark::DoNotOptimize(printer.runs.data());
    }
    state.counters["words"] = double(printer.runs.size());
}
BENCHMARK(BM_LayoutParagraph);

void BM_DrawParagraph(benchmark::State& state) {
    VE::CWordWrapTextPrinter printer("arial_16");
    printer.SetMaxWidth(400.0f);
    printer.SetText(kParagraph);
    size_t glyphs = 0;  // the paragraph is ASCII: one glyph per byte of its words, twice with the shadow
    for (const VE::TextRun& run : printer.runs) glyphs += 2 * run.word.size();
    for (auto _ : state) benchmark::DoNotOptimize(printer.DrawShadowed(10.0f, 10.0f, 1.25f));
    state.counters["glyphs/s"] =
        benchmark::Counter(double(glyphs) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawParagraph);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::cout.setstate(std::ios::failbit);  // the log goes to standard output before it has files
    VE::Test::MemoryResourcePack pack;
    for (const auto& entry : std::filesystem::directory_iterator(VE_SAMPLE_FONTS_DIR))
        pack.Add("data/fonts/" + entry.path().filename().string(), VE::Test::ReadFileBytes(entry.path().string()));
    irr::IrrlichtDevice* device = VE::Test::CreateTestDevice(irr::video::EDT_NULL);
    VE::Test::FakeApplication application;
    application.resourcePack = &pack;
    application.videoDriver = device->getVideoDriver();
    VE::CSpriteBase::InitSharedQuad();
    VE::CFontManager::LoadFont("arial_16", "data/fonts/arial16_en.fnt");
    std::cout.clear();

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double layout = reporter.CpuTime("BM_LayoutParagraph");
    const double draw = reporter.CpuTime("BM_DrawParagraph");
    if (layout > 0 && draw > 0)
        std::printf("text printers: layout %.0f ns, shadowed draw %.0f ns per paragraph, draw/layout %.2f\n", layout,
                    draw, draw / layout);

    VE::CFontManager::Clear();
    application.videoDriver = nullptr;
    device->drop();
    return 0;
}
