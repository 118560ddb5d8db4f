// Reading every entry of a pack against the bare operations it is built on: stored entries
// against memcpy of the same bytes from memory, LZMA entries against the decoder called
// directly on the same streams. Both sides allocate each result the way the pack hands it
// out (size + 1 bytes). Prints both figures and the ratios.

#include "core/LogWriter.h"
#include "packtool/PackWriter.h"
#include "resources/CResourcePack.h"
#include "resources/PackEntryReader.h"
#include "resources/ResourceTestSupport.h"

#include <LzmaDec.h>
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace VE;

namespace {

constexpr int kEntryCount = 240;
constexpr double kSmallest = 1024.0;
constexpr double kLargest = 4.0 * 1024 * 1024;

struct TEntry {
    std::string path;
    std::string bytes;   // the resource
    std::string packed;  // as it lies in the pack (LZMA entries: header and stream)
    bool compressed;
};

// A pack of entries with sizes spread evenly on a log scale from 1 KiB to 4 MiB, every
// other one LZMA-compressed, written by the pack tool's writer into a temporary folder.
struct TFixture {
    Test::TempDir dir;
    std::vector<TEntry> entries;
    std::unique_ptr<Internal::CResourcePack> pack;

    TFixture() {
        CreateLogWriters(dir.Path(), "AppLog.html", "QuestLog.html");
        PackTool::CPackWriter writer(1);
        for (int i = 0; i < kEntryCount; ++i) {
            const size_t size = size_t(kSmallest * std::pow(kLargest / kSmallest, double(i) / (kEntryCount - 1)));
            TEntry entry;
            entry.compressed = i % 2 == 1;
            entry.path = "data/bench/" + std::to_string(i / 16) + "/entry" + std::to_string(i) + ".bin";
            entry.bytes = entry.compressed ? Test::SampleText(size, uint32_t(i)) : Test::SampleNoise(size, uint32_t(i + 1));
            writer.AddFile(entry.path.substr(5), entry.bytes, entry.compressed ? PackTool::EStorage::Lzma
                                                                                 : PackTool::EStorage::Stored);
            entries.push_back(std::move(entry));
        }
        const std::string path = dir.File("resources.bin");
        writer.WriteFile(path);
        pack = std::make_unique<Internal::CResourcePack>(path);
        const std::string file = Test::ReadFileBytes(path);
        Internal::CPackIndex index;
        index.Read(reinterpret_cast<const unsigned char*>(file.data()), file.size());
        for (TEntry& entry : entries) {
            const auto* record = index.FindEntry(entry.path);
            entry.packed = file.substr(record->offset, record->storedSize);
        }
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void* Alloc(void*, size_t size) { return std::malloc(size); }
void Free(void*, void* address) { std::free(address); }
ISzAlloc g_alloc = {Alloc, Free};

void CountBytes(benchmark::State& state, bool compressed) {
    int64_t bytes = 0;
    for (const TEntry& entry : Fixture().entries)
        if (entry.compressed == compressed) bytes += int64_t(entry.bytes.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void PackRead(benchmark::State& state, bool compressed) {
    TFixture& fixture = Fixture();
    for (auto _ : state) {
        for (const TEntry& entry : fixture.entries) {
            if (entry.compressed != compressed) continue;
            TResourceBuffer buffer;
            uint32_t size = 0;
            fixture.pack->GetResource(entry.path, buffer, size);
            if (size != entry.bytes.size()) state.SkipWithError("pack read failed");
            benchmark::DoNotOptimize(buffer.get());
        }
    }
    CountBytes(state, compressed);
}

void BM_PackStored(benchmark::State& state) { PackRead(state, false); }
void BM_PackLzma(benchmark::State& state) { PackRead(state, true); }

void BM_Memcpy(benchmark::State& state) {
    for (auto _ : state) {
        for (const TEntry& entry : Fixture().entries) {
            if (entry.compressed) continue;
            TResourceBuffer buffer(new unsigned char[entry.bytes.size() + 1]);
            std::memcpy(buffer.get(), entry.bytes.data(), entry.bytes.size());
            buffer[entry.bytes.size()] = 0;
            benchmark::DoNotOptimize(buffer.get());
        }
    }
    CountBytes(state, false);
}

void BM_LzmaDecode(benchmark::State& state) {
    for (auto _ : state) {
        for (const TEntry& entry : Fixture().entries) {
            if (!entry.compressed) continue;
            TResourceBuffer buffer(new unsigned char[entry.bytes.size() + 1]);
            SizeT written = entry.bytes.size();
            SizeT consumed = entry.packed.size() - Internal::kLzmaHeaderSize;
            ELzmaStatus status;
            const auto* packed = reinterpret_cast<const Byte*>(entry.packed.data());
            if (LzmaDecode(buffer.get(), &written, packed + Internal::kLzmaHeaderSize, &consumed, packed,
                           Internal::kLzmaPropertiesSize, LZMA_FINISH_ANY, &status, &g_alloc) != SZ_OK)
                state.SkipWithError("decode failed");
            buffer[written] = 0;
            benchmark::DoNotOptimize(buffer.get());
        }
    }
    CountBytes(state, true);
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PackStored)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LzmaDecode)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PackLzma)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void PrintRatio(const VE::Bench::CTimeReporter& reporter, const char* what, const char* pack, const char* bare,
                double target) {
    const double p = reporter.RealTime(pack);
    const double b = reporter.RealTime(bare);
    if (p <= 0 || b <= 0) return;
    const double ratio = p / b;
    std::printf("%s: pack %.2f ms, bare %.2f ms, ratio %.3f (target %.2f) %s\n", what, p, b, ratio, target,
                ratio <= target ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture();
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "stored entries vs memcpy", "BM_PackStored", "BM_Memcpy", 1.25);
    PrintRatio(reporter, "LZMA entries vs bare decoder", "BM_PackLzma", "BM_LzmaDecode", 1.10);
    benchmark::Shutdown();
    return 0;
}
