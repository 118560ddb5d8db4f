// Opening the sample's close-up "MANOR/HALL_NOTE" over the hall as the game does (the scene
// made, its folder, widgets and pictures read on the null driver, its script bound and set
// up, its content centred, its shadow made and the fade and zoom of every root set up),
// against reading and parsing the same files alone: its XML files through the XML reader, its
// pictures and the shadow's decoded by the image loader and its module's text compiled.
// Prints both figures and their ratio; target within 1.5x.

#include "interfaces/SceneLayer.h"
#include "game/scenes/PocketScene.h"
#include "scenery/BaseGameScene.h"
#include "support/SampleSceneBench.h"
#include "support/TimeReporter.h"

#include <cstdio>

namespace {

constexpr const char* kPocket = "MANOR/HALL_NOTE";

VE::Bench::CSampleSceneBench* g_bench = nullptr;
VE::Bench::TSceneFiles g_files{
    "data/locations/manor/hall_note", {"scene.xml", "widgets.xml", "tex/textures.xml"}, {}, "MANOR_HALL_NOTE", {}};

void BM_PocketOpen(benchmark::State& state) {
    constexpr int32_t layer = int32_t(VE::EApplicationSceneLayer::POCKET);
    for (auto _ : state) {
        auto pocket = std::make_shared<VE::CPocketScene>(kPocket, layer);
        g_bench->application.scenes[layer] = pocket.get();
        pocket->OnSceneLoad();
        benchmark::DoNotOptimize(pocket->GetSceneOffset());
        g_bench->application.scenes[layer] = nullptr;
    }
}
BENCHMARK(BM_PocketOpen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Fair floor: every file the opening reads, read and parsed once, without building anything.
void BM_ReadAndParseAlone(benchmark::State& state) {
    for (auto _ : state) g_files.ReadAndParse();
}
BENCHMARK(BM_ReadAndParseAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    VE::Bench::CSampleSceneBench bench;
    g_bench = &bench;
    if (!bench.Open()) return 1;
    g_files.Read(bench.base);
    g_files.pictures.push_back("data/locations/ui/pocket_frame/tex/shadow");  // the shadow's picture
    bench.application.mousePos.set(640, 480);
    // The hall under the close-up and the HUD above it.
    auto hall = std::make_shared<VE::CBaseGameScene>("MANOR/HALL", int32_t(VE::EApplicationSceneLayer::SCENE));
    bench.application.scenes[size_t(VE::EApplicationSceneLayer::SCENE)] = hall.get();
    auto hud = std::make_shared<VE::CBaseScene>("UI/INV", int32_t(VE::EApplicationSceneLayer::UI));
    bench.application.scenes[size_t(VE::EApplicationSceneLayer::UI)] = hud.get();
    hud->OnSceneLoad();

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("pictures decoded: %zu\n", g_files.pictures.size());
    reporter.PrintRatio("close-up opening vs reading and parsing its files alone", "BM_PocketOpen",
                        "BM_ReadAndParseAlone", 1.5);

    bench.application.scenes = {};
    hud.reset();
    hall.reset();
    benchmark::Shutdown();
    return 0;
}
