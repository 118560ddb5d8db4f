// Reading entries of a pack by path against the bare operations a read is built on. Both
// sides allocate each result the way the pack hands it out (size + 1 bytes), and both start
// from the same path text, the one the game hands over: a read makes its TPathTemplate from
// it in the timed loop, as the game's callers do.
// - Small stored entries, the files a scene load reads (scripts, XML, fonts): 1,000 entries
//   of 1 KiB by path, against a bare hash lookup of the path text plus the copy of the same
//   bytes. Target: within 3x. Read twice: from the pack alone, and through the game's
//   resource source (CreateResourcePack), which looks for a loose file first in a base
//   folder that holds loose fonts and a loose scene beside the pack, as the sample's does.
// - LZMA entries from 1 KiB to 4 MiB against the decoder called directly on the same
//   streams: both sides spend their time in the same decoder, so the ratio shows only what
//   the lookup adds. Target: within 1.1x.

#include "core/LogWriter.h"
#include "packtool/PackWriter.h"
#include "resources/CResourcePack.h"
#include "resources/PackEntryReader.h"
#include "resources/ResourceTestSupport.h"
#include "support/FakeApplication.h"

#include <LzmaDec.h>
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using namespace VE;

namespace {

constexpr int kSmallEntries = 1000;
constexpr size_t kSmallSize = 1024;
constexpr int kLzmaEntries = 120;
constexpr double kSmallest = 1024.0;
constexpr double kLargest = 4.0 * 1024 * 1024;

struct TEntry {
    std::string path;    // the text the game asks with, in mixed case
    std::string bytes;   // the resource
    std::string packed;  // as it lies in the pack (LZMA entries: header and stream)
};

// A pack written by the pack tool's writer into a temporary folder: the small stored
// entries in scene folders, beside each scene a localised picture (so that the pack holds
// variant names, as the game's does), and the LZMA entries with sizes spread evenly on a
// log scale from 1 KiB to 4 MiB.
struct TFixture {
    Test::TempDir dir;
    std::vector<TEntry> small, lzma;
    std::unique_ptr<Internal::CResourcePack> pack;
    Test::FakeApplication application;
    std::unique_ptr<IResourcePack> files;  // the game's resource source over the same pack

    TFixture() {
        CreateLogWriters(dir.Path(), "AppLog.html", "QuestLog.html");
        PackTool::CPackWriter writer(1);
        for (int i = 0; i < kSmallEntries; ++i) {
            const std::string scene = "Loc" + std::to_string(i / 100) + "/Scene" + std::to_string(i / 10 % 10);
            const std::string file = "locations/" + scene + "/File" + std::to_string(i % 10) + ".xml";
            small.push_back({"data/" + file, Test::SampleText(kSmallSize, uint32_t(i)), {}});
            writer.AddFile(file, small.back().bytes, PackTool::EStorage::Stored);
            if (i % 10 == 0) writer.AddFile("locations/" + scene + "/logo,kx,-.png", "picture", PackTool::EStorage::Stored);
        }
        for (int i = 0; i < kLzmaEntries; ++i) {
            const size_t size = size_t(kSmallest * std::pow(kLargest / kSmallest, double(i) / (kLzmaEntries - 1)));
            const std::string file = "bench/" + std::to_string(i / 16) + "/entry" + std::to_string(i) + ".bin";
            lzma.push_back({"data/" + file, Test::SampleText(size, uint32_t(i)), {}});
            writer.AddFile(file, lzma.back().bytes, PackTool::EStorage::Lzma);
        }
        const std::string path = dir.File("data/resources.bin");
        std::filesystem::create_directories(dir.File("data"));
        writer.WriteFile(path);
        pack = std::make_unique<Internal::CResourcePack>(path);
        for (int i = 0; i < 11; ++i) dir.Write("data/fonts/font" + std::to_string(i) + ".fnt", "info face=\"loose\"");
        dir.Write("data/locations/Loc0/Extra/scene.xml", "<Scene/>");
        application.baseDirectory = dir.Path();
        std::string error;
        files = CreateResourcePack(path, error);
        const std::string file = Test::ReadFileBytes(path);
        Internal::CPackIndex index;
        index.Read(reinterpret_cast<const unsigned char*>(file.data()), file.size());
        for (TEntry& entry : lzma) {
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

void CountBytes(benchmark::State& state, const std::vector<TEntry>& entries) {
    int64_t bytes = 0;
    for (const TEntry& entry : entries) bytes += int64_t(entry.bytes.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["requests/s"] =
        benchmark::Counter(double(state.iterations()) * double(entries.size()), benchmark::Counter::kIsRate);
}

void PackRead(benchmark::State& state, const std::vector<TEntry>& entries, IResourcePack& pack) {
    for (auto _ : state) {
        for (const TEntry& entry : entries) {
            TResourceBuffer buffer;
            uint32_t size = 0;
            pack.GetResource(entry.path, buffer, size);
            if (size != entry.bytes.size()) state.SkipWithError("pack read failed");
            benchmark::DoNotOptimize(buffer.get());
        }
    }
    CountBytes(state, entries);
}

void BM_PackSmall(benchmark::State& state) { PackRead(state, Fixture().small, *Fixture().pack); }
void BM_PackLzma(benchmark::State& state) { PackRead(state, Fixture().lzma, *Fixture().pack); }
void BM_ResourceSourceSmall(benchmark::State& state) { PackRead(state, Fixture().small, *Fixture().files); }

// The fair floor of a small read: the least any read by path does, one hash lookup of the
// very text the game hands over and the copy of the entry's bytes into a new buffer.
void BM_BareLookupAndCopy(benchmark::State& state) {
    const std::vector<TEntry>& entries = Fixture().small;
    std::unordered_map<std::string, std::string> table;
    for (const TEntry& entry : entries) table.emplace(entry.path, entry.bytes);
    for (auto _ : state) {
        for (const TEntry& entry : entries) {
            const std::string& bytes = table.find(entry.path)->second;
            TResourceBuffer buffer(new unsigned char[bytes.size() + 1]);
            std::memcpy(buffer.get(), bytes.data(), bytes.size());
            buffer[bytes.size()] = 0;
            benchmark::DoNotOptimize(buffer.get());
        }
    }
    CountBytes(state, entries);
}

// The fair floor of the LZMA reads: the same decoder on the same streams into buffers of
// the same size, without finding the entries.
void BM_LzmaDecode(benchmark::State& state) {
    for (auto _ : state) {
        for (const TEntry& entry : Fixture().lzma) {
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
    CountBytes(state, Fixture().lzma);
}

BENCHMARK(BM_BareLookupAndCopy)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PackSmall)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ResourceSourceSmall)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LzmaDecode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PackLzma)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    Bench::Initialize(&argc, argv);
    Fixture();
    Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("1,000 stored entries of 1 KiB by path vs bare hash lookup and copy", "BM_PackSmall",
                        "BM_BareLookupAndCopy", 3.0);
    reporter.PrintRatio("the same through the game's resource source (loose files first) vs the same floor",
                        "BM_ResourceSourceSmall", "BM_BareLookupAndCopy", 3.0);
    reporter.PrintRatio("LZMA entries vs bare decoder (the lookup's share only)", "BM_PackLzma", "BM_LzmaDecode", 1.10);
    benchmark::Shutdown();
    return 0;
}
