// Loading the sample's list hidden-object scene "MANOR/STUDY" from its pack as the game does
// (the scene made, its folder and widgets read, its pictures made textures on the null driver,
// its script bound and set up, "hiddens.xml" read, the objects chosen afresh, the HUD list
// refreshed), against reading and parsing the same files alone: the scene's XML files through
// the XML reader, its pictures decoded by the image loader and its module's text compiled.
// Prints both figures and their ratio; target within 1.5x.

#include "interfaces/SceneLayer.h"
#include "core/Random.h"
#include "game/scenes/HiddenScene.h"
#include "scenery/TextWidget.h"
#include "support/SampleSceneBench.h"
#include "support/TimeReporter.h"

#include <cstdio>

namespace {

constexpr const char* kScene = "MANOR/STUDY";

VE::Bench::CSampleSceneBench* g_bench = nullptr;
VE::Bench::TSceneFiles g_files{
    "data/locations/manor/study", {"scene.xml", "widgets.xml", "tex/textures.xml", "hiddens.xml", "sounds.xml"},
    {}, "MANOR_STUDY", {}};

void BM_HiddenSceneLoad(benchmark::State& state) {
    constexpr int32_t layer = int32_t(VE::EApplicationSceneLayer::SCENE);
    for (auto _ : state) {
        g_bench->saved.hiddenObjectStates.clear();  // a first visit: the objects are chosen
        auto scene = std::make_shared<VE::CHiddenScene>(kScene, layer);
        g_bench->application.scenes[layer] = scene.get();
        scene->OnSceneLoad();
        benchmark::DoNotOptimize(scene->GetHiddenObjectGame());
        scene->OnSceneUnLoad();
        g_bench->application.scenes[layer] = nullptr;
    }
}
BENCHMARK(BM_HiddenSceneLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Fair floor: every file the load reads, read and parsed once, without building anything.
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
    VE::InitRandomGenerator();
    g_files.Read(bench.base);
    // The HUD whose list the scene fills.
    auto hud = std::make_shared<VE::CBaseScene>("UI/INV", int32_t(VE::EApplicationSceneLayer::UI));
    bench.application.scenes[size_t(VE::EApplicationSceneLayer::UI)] = hud.get();
    hud->OnSceneLoad();

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("pictures decoded: %zu\n", g_files.pictures.size());
    reporter.PrintRatio("list hidden-object scene load vs reading and parsing its files alone", "BM_HiddenSceneLoad",
                        "BM_ReadAndParseAlone", 1.5);

    bench.application.scenes = {};
    hud.reset();
    benchmark::Shutdown();
    return 0;
}
