// Finding a texture definition by picture path: the path index against the full scan of
// FindByPath, over a store of a typical game's size.

#include "core/data/TextureStorage.h"

#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

VE::CItemTextureStorage& Store(int count) {
    static VE::CItemTextureStorage store;
    static int filled = 0;
    for (; filled < count; ++filled) {
        auto definition = std::make_shared<VE::CTextureInfo>(VE::TPathTemplate("data/locations/loc/items/tex"));
        definition->uid = VE::GuidT<VE::GUID_TEXTURE>(uint32_t(filled), 7, 7, 7);
        definition->file = "Picture_" + std::to_string(filled);
        store.Set(definition->uid, definition);
    }
    return store;
}

std::string LastPath(int count) { return "data/locations/loc/items/tex/Picture_" + std::to_string(count - 1); }

void PathIndex(benchmark::State& state) {
    const int count = int(state.range(0));
    auto& store = Store(count);
    const std::string path = LastPath(count);
    VE::GuidT<VE::GUID_TEXTURE> uid;
    for (auto _ : state) benchmark::DoNotOptimize(store.FindUidByPath(path, uid));
    state.counters["definitions"] = count;
}

void FullScan(benchmark::State& state) {
    const int count = int(state.range(0));
    auto& store = Store(count);
    const VE::TPathTemplate path(LastPath(count));
    for (auto _ : state) benchmark::DoNotOptimize(store.FindByPath(path));
    state.counters["definitions"] = count;
}

}  // namespace

BENCHMARK(PathIndex)->Arg(4000);
BENCHMARK(FullScan)->Arg(4000);
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Prints the figures, then how many times faster the index is than the scan.
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double index = reporter.RealTime("PathIndex");
    const double scan = reporter.RealTime("FullScan");
    if (index > 0 && scan > 0)
        std::printf("texture lookup by path: index is %.1fx faster than the full scan\n", scan / index);
    return 0;
}
