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

IVideoDriver* g_driver = nullptr;

VE::CWordWrapTextPrinter MakePrinter() {
    VE::CWordWrapTextPrinter printer("arial_16");
    printer.SetMaxWidth(400.0f);
    printer.SetText(kParagraph);
    return printer;
}

// The drawing in a frame, finished by the renderer so that its rasterising counts; the
// frame is not shown (a buffer swap costs both sides the same).
template <class TDraw>
void Frame(TDraw draw) {
    g_driver->beginScene(false, false);
    VE::Test::SetPixelTransforms(g_driver);
    draw();
    glFinish();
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
    if (g_driver->getDriverType() != EDT_OPENGL) return state.SkipWithError("needs an X display for OpenGL");
    VE::CWordWrapTextPrinter printer = MakePrinter();
    for (auto _ : state) Frame([&] { benchmark::DoNotOptimize(printer.DrawShadowed(10.0f, 10.0f, kShadowOffset)); });
    state.counters["glyphs/s"] =
        benchmark::Counter(double(CountGlyphs(printer)) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The glyph quads of the shadowed paragraph, laid out as the printer lays them, on a
// texture of the font page's size.
struct TQuads {
    std::vector<S3DVertex2TCoords> vertices;
    std::vector<u16> indices;
    SMaterial material;
};

void AddGlyphQuads(TQuads& quads, const VE::CWordWrapTextPrinter& printer, float x, float y, SColor colour,
                   const core::dimension2du& page) {
    VE::CBitmapFont& font = *printer.font;
    const float blank = float(font.FindGlyph(' ')->xadvance), lineHeight = float(font.GetSize());
    float pen = x;
    for (const VE::TextRun& run : printer.runs) {
        for (const char c : run.word) {
            const VE::TGlyph* glyph = font.FindGlyph(c);
            if (!glyph) continue;
            const float left = pen + float(glyph->xoffset), top = y + float(glyph->yoffset);
            const float right = left + float(glyph->width), bottom = top + float(glyph->height);
            const float u0 = float(glyph->x) / float(page.Width), v0 = float(glyph->y) / float(page.Height);
            const float u1 = float(glyph->x + glyph->width) / float(page.Width);
            const float v1 = float(glyph->y + glyph->height) / float(page.Height);
            const u16 base = u16(quads.vertices.size());
            const core::vector3df normal(0, 0, -1);
            // 2D drawing keeps depths between -1 and 1.
            quads.vertices.emplace_back(core::vector3df(left, top, 0), normal, colour, core::vector2df(u0, v0),
                                        core::vector2df());
            quads.vertices.emplace_back(core::vector3df(right, top, 0), normal, colour, core::vector2df(u1, v0),
                                        core::vector2df());
            quads.vertices.emplace_back(core::vector3df(right, bottom, 0), normal, colour, core::vector2df(u1, v1),
                                        core::vector2df());
            quads.vertices.emplace_back(core::vector3df(left, bottom, 0), normal, colour, core::vector2df(u0, v1),
                                        core::vector2df());
            for (const u16 corner : {0, 1, 2, 0, 2, 3}) quads.indices.push_back(u16(base + corner));
            pen += float(glyph->xadvance);
        }
        if (run.lineEnd) {
            pen = x;
            y += lineHeight;
        } else {
            pen += run.blanksAfter * blank;
        }
    }
}

// Fair floor: the same quads and material in one call, the least any draw of these glyphs sends and rasterises.
void BM_OneVertexListCall(benchmark::State& state) {
    if (g_driver->getDriverType() != EDT_OPENGL) return state.SkipWithError("needs an X display for OpenGL");
    const VE::CWordWrapTextPrinter printer = MakePrinter();
    ITexture* page = g_driver->getTexture((std::string(VE_SAMPLE_FONTS_DIR) + "/arial16_en_0.png").c_str());
    if (!page) return state.SkipWithError("no font page picture");
    TQuads quads;
    quads.material = VE::CAtlasSprite(nullptr, 0, 0, 0, 0, 0, 0).GetMaterial();
    quads.material.setTexture(0, page);
    AddGlyphQuads(quads, printer, 10.0f + kShadowOffset, 10.0f + kShadowOffset, SColor(255, 0, 0, 0), page->getSize());
    AddGlyphQuads(quads, printer, 10.0f, 10.0f, SColor(255, 255, 255, 255), page->getSize());
    for (auto _ : state) {
        Frame([&] {
            g_driver->setMaterial(quads.material);
            g_driver->draw2DVertexPrimitiveList(quads.vertices.data(), u32(quads.vertices.size()), quads.indices.data(),
                                                u32(quads.indices.size() / 3), EVT_2TCOORDS, scene::EPT_TRIANGLES,
                                                EIT_16BIT);
        });
    }
    state.counters["glyphs/s"] = benchmark::Counter(double(quads.indices.size() / 6) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

BENCHMARK(BM_LayoutParagraph)->MeasureProcessCPUTime();
BENCHMARK(BM_DrawParagraph)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_OneVertexListCall)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    std::cout.setstate(std::ios::failbit);  // the log goes to standard output before it has files
    VE::Test::MemoryResourcePack pack;
    for (const auto& entry : std::filesystem::directory_iterator(VE_SAMPLE_FONTS_DIR))
        pack.Add("data/fonts/" + entry.path().filename().string(), VE::Test::ReadFileBytes(entry.path().string()));
    const bool display = std::getenv("DISPLAY") != nullptr;
    // Mesa's software renderer as the game meets it: a rasterising thread per processor, a
    // double-buffered window. (With no threads, as the tests run it, it renders the whole
    // frame at every draw call.)
    setenv("LP_NUM_THREADS", std::to_string(std::thread::hardware_concurrency()).c_str(), 0);
    IrrlichtDevice* device = VE::Test::CreateTestDevice(display ? EDT_OPENGL : EDT_NULL, 640, 480, true);
    if (!device) device = VE::Test::CreateTestDevice(EDT_NULL);
    VE::Test::FakeApplication application;
    application.resourcePack = &pack;
    application.videoDriver = g_driver = device->getVideoDriver();
    VE::CSpriteBase::InitSharedQuad();
    VE::CFontManager::LoadFont("arial_16", "data/fonts/arial16_en.fnt");
    std::cout.clear();

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("glyphs of the shadowed paragraph: %zu\n", CountGlyphs(MakePrinter()));
    reporter.PrintRatio("shadowed paragraph, printer draw vs one draw2DVertexPrimitiveList call", "BM_DrawParagraph",
                        "BM_OneVertexListCall", 1.3);

    if (g_driver->getDriverType() == EDT_OPENGL) g_driver->endScene();
    VE::CFontManager::Clear();
    application.videoDriver = nullptr;
    device->drop();
    benchmark::Shutdown();
    return 0;
}
