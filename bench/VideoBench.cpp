// A 1024 x 768 Theora video of 25 frames, made at build time: every frame decoded and converted
// into the bytes of a 32-bit texture as the video animator does, against libtheora decoding
// the same packets alone. Prints the times and their ratio (target: at most 1.5, the
// conversion costing at most half the decode).

#include "scenery/animator/TheoraStream.h"
#include "scenery/animator/YuvConversion.h"
#include "support/TempDir.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string g_video;

// Each pass opens the file (the demultiplexing of every page) and decodes all its frames.
template <class TEachPicture>
int DecodeAll(TEachPicture&& eachPicture) {
    VE::CTheoraStream stream;
    stream.Open(reinterpret_cast<const uint8_t*>(g_video.data()), g_video.size());
    int frames = 0;
    while (stream.DecodeNextPacket()) {
        yuv_buffer picture;
        if (stream.ReadPicture(picture)) eachPicture(stream, picture);
        ++frames;
    }
    return frames;
}

void BM_VideoFrames(benchmark::State& state) {
    std::vector<uint8_t> texture(1024 * 768 * 4);
    int frames = 0;
    for (auto _ : state) {
        frames = DecodeAll([&](const VE::CTheoraStream& stream, const yuv_buffer& picture) {
            VE::ConvertYuvToBgra(picture, stream.GetWidth(), stream.GetHeight(), texture.data(),
                                 stream.GetWidth() * 4);
        });
        benchmark::DoNotOptimize(texture.data());
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_VideoFrames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The fair floor: the decoder's own work on the same packets, which no player can skip; only
// the conversion into the texture's bytes is left out.
void BM_TheoraDecodeOnly(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        frames = DecodeAll([](const VE::CTheoraStream&, const yuv_buffer& picture) {
            benchmark::DoNotOptimize(picture.y);
        });
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_TheoraDecodeOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    g_video = VE::Test::ReadFileBytes(VE_BENCH_VIDEO);
    if (g_video.empty()) {
        std::fprintf(stderr, "bench_video: no video at %s\n", VE_BENCH_VIDEO);
        return 1;
    }
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("1024x768 video frames decoded and converted vs decoded alone", "BM_VideoFrames",
                        "BM_TheoraDecodeOnly", 1.5);
    return 0;
}
