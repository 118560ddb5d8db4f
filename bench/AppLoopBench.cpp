// The main loop's own cost per frame with nine empty layers: one pass (the window's
// foreground test, the update with the application clock, delayed calls and periodic hooks,
// the frame's 2D set-up, the layer walks, the crossfade step) against the 3D engine's bare
// begin and end of a frame on the same OpenGL device. Prints both figures and their ratio
// (target: within 1.1), and the pass while the fade rectangle is drawn over the window;
// medians of interleaved repetitions.

#include "app/Application.h"
#include "engine_ext/MainWindow.h"
#include "platform/Console.h"
#include "support/TempDir.h"

#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

VE::CApplication* g_application = nullptr;

void BM_BareBeginEnd(benchmark::State& state) {
    irr::video::IVideoDriver* driver = g_application->GetVideoDriver();
    for (auto _ : state) {
        driver->beginScene(true, false, irr::video::SColor(0, 0, 0, 0));
        driver->endScene();
    }
}
BENCHMARK(BM_BareBeginEnd)->MeasureProcessCPUTime()->UseRealTime();

void RunPasses(benchmark::State& state, float fadeLevel) {
    g_application->SetFadeLevel(fadeLevel);
    uint64_t now = 1000000;
    for (auto _ : state) {
        VE::CApplication::TWindowState window;
        window.foreground = VE::IsMainWindowForeground();
        window.foreground = true;  // whatever the desktop's focus, the pass updates
        g_application->RunPass(window, now += 16);
    }
}

void BM_MainLoopPass(benchmark::State& state) { RunPasses(state, 0.0f); }
BENCHMARK(BM_MainLoopPass)->MeasureProcessCPUTime()->UseRealTime();

void BM_MainLoopPassFading(benchmark::State& state) { RunPasses(state, 1.0f); }
BENCHMARK(BM_MainLoopPassFading)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_app_loop: needs an X display (the OpenGL device)\n");
        return 1;
    }
    // Mesa's software renderer on the calling thread: the figures do not depend on how busy
    // the other cores are.
    setenv("LP_NUM_THREADS", "0", 0);
    VE::Test::TempDir home;
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    home.Write("VisualEngine/lnfw3/lnfw3.ini", "<Config conf_version=\"9\" fullscreen=\"false\" customcursor=\"false\" />\n");
    auto application = std::make_unique<VE::CApplication>("Loop Bench", "lnfw3", "VisualEngine", "");
    application->SetDisplaySource([] { return VE::Platform::TDisplaySettings{true, 1280, 1024, false, 96}; });
    application->Init(1024, 768, 1024, 768, true);
    g_application = application.get();

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("main loop pass vs bare begin/end", "BM_MainLoopPass", "BM_BareBeginEnd", 1.1);
    reporter.PrintRatio("main loop pass while fading vs bare begin/end", "BM_MainLoopPassFading", "BM_BareBeginEnd", 0);
    g_application = nullptr;
    return 0;
}
