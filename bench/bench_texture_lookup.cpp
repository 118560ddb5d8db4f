// Finding a texture definition by picture path through the storage's path index, over a
// store of a typical game's size, against a bare lookup of the same key in a map of the same
// contents. Target: the index within 2x of the bare lookup.

#include "data/TextureStorage.h"
#include "platform/AsciiCase.h"

#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

constexpr int kDefinitions = 4000;

VE::CItemTextureStorage& Store() {
    static VE::CItemTextureStorage store;
    if (store.Count() == 0) {
        for (int i = 0; i < kDefinitions; ++i) {
            auto definition = std::make_shared<VE::CTextureInfo>(VE::TPathTemplate("data/locations/loc/items/tex"));
            definition->uid = VE::GuidT<VE::GUID_TEXTURE>(uint32_t(i), 7, 7, 7);
            definition->file = "Picture_" + std::to_string(i);
            store.Set(definition->uid, definition);
        }
    }
    return store;
}

// Sprites name their pictures as the data files write them, in mixed case.
const std::string kPath = "data/locations/loc/items/tex/Picture_" + std::to_string(kDefinitions - 1);

void BM_PathIndex(benchmark::State& state) {
    const VE::CItemTextureStorage& store = Store();
    VE::TTextureGuid uid;
    for (auto _ : state) benchmark::DoNotOptimize(store.FindUidByPath(kPath, uid));
}

// The fair floor: the index's own map searched with the key already lower-cased, which is
// the least any lookup by a mixed-case path must do after lowering it.
void BM_BareMapLookup(benchmark::State& state) {
    const VE::CTextureStorageBase::TPathIndex index = Store().GetPathIndex();
    const std::string key = VE::Platform::ToLowerAscii(kPath);
    for (auto _ : state) benchmark::DoNotOptimize(index.find(key));
}

}  // namespace

BENCHMARK(BM_PathIndex)->MeasureProcessCPUTime();
BENCHMARK(BM_BareMapLookup)->MeasureProcessCPUTime();

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("texture lookup by path, index vs bare map lookup", "BM_PathIndex", "BM_BareMapLookup", 2.0);
    benchmark::Shutdown();
    return 0;
}
