// The sound layer's costs: the per-frame sound update with 32 events playing, decoding a 60 s
// track through the layer (the program's file factory and the kit's decoder) against
// libvorbisfile decoding the same bytes alone, and the memory a playing 3-minute track holds
// while it streams, against the size of its whole decoded audio. The tracks are made at build
// time. Playback runs on OpenAL Soft's null backend, which mixes in real time.

#include "core/LogWriter.h"
#include "core/Random.h"
#include "data/AppConfig.h"
#include "sound/FileFactory.h"
#include "sound/SoundEngine.h"
#include "sound/kit/OggDecoder.h"
#include "support/FakeApplication.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <time.h>

using namespace VE;

namespace {

using TClock = std::chrono::steady_clock;

constexpr int kPlayingEvents = 32;
constexpr auto kFrame = std::chrono::microseconds(16667);  // 60 frames a second

std::string Track(const char* name) { return Test::ReadFileBytes(std::string(VE_BENCH_SOUNDS_DIR) + "/" + name); }

// An application whose resource file system holds the tracks, with a configuration and a
// sound manager started on the null backend.
struct TWorld {
    Test::TempDir dir;
    Test::MemoryResourcePack pack;
    Test::FakeApplication app;
    CAppConfig config;
    CSoundEngine sound;

    TWorld() {
        CreateLogWriters(dir.Path(), "AppLog.html", "QuestLog.html");
        InitRandomGenerator();
        app.resourcePack = &pack;
        app.userDataFolder = dir.Path();
        app.config = &config;
        app.soundEngine = &sound;
    }
};

// libvorbisfile over the bytes in memory, with nothing of the layer around it.
struct TMemory {
    const std::string* bytes;
    size_t position;
};

size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
    auto* memory = static_cast<TMemory*>(source);
    const size_t n = std::min(size * count, memory->bytes->size() - memory->position);
    std::memcpy(out, memory->bytes->data() + memory->position, n);
    memory->position += n;
    return n / size;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* memory = static_cast<TMemory*>(source);
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(memory->position) : int64_t(memory->bytes->size());
    if (base + offset < 0 || base + offset > int64_t(memory->bytes->size())) return -1;
    memory->position = size_t(base + offset);
    return 0;
}

long MemoryTell(void* source) { return long(static_cast<TMemory*>(source)->position); }

void BM_DecodeWithVorbisfileAlone(benchmark::State& state) {
    const std::string bytes = Track("track_60s.ogg");
    static char out[8192 * 4];
    for (auto _ : state) {
        TMemory memory{&bytes, 0};
        OggVorbis_File file;
        if (ov_open_callbacks(&memory, &file, nullptr, 0, {MemoryRead, MemorySeek, nullptr, MemoryTell}) < 0) {
            state.SkipWithError("not a Vorbis stream");
            break;
        }
        int link = 0;
        long total = 0;
        for (long got; (got = ov_read(&file, out, sizeof out, 0, 2, 1, &link)) > 0;) total += got;
        ov_clear(&file);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_DecodeWithVorbisfileAlone)->Unit(benchmark::kMillisecond);

void BM_DecodeThroughTheSoundLayer(benchmark::State& state) {
    TWorld world;
    world.pack.Add("data/music/track.ogg", Track("track_60s.ogg"));
    static int16_t out[8192 * 2];
    for (auto _ : state) {
        CResourcePackFileFactory factory;
        SoundKit::COggDecoder decoder;
        if (!decoder.Open(factory.createFileReader("data/music/track.ogg"))) {
            state.SkipWithError("not a Vorbis stream");
            break;
        }
        size_t total = 0;
        while (!decoder.AtEnd()) total += decoder.Read(out, 8192, false, 1.0f, 1.0f);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_DecodeThroughTheSoundLayer)->Unit(benchmark::kMillisecond);

double g_worstUpdateUs = 0;

// The main thread's own time: OpenAL mixes on a thread of its own, and a loaded machine's
// preemption is not the update's cost.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One update per frame at 60 frames a second, with 32 looped ambient events streaming from
// their own decoders; only the main thread's time inside the update counts.
void BM_SoundUpdateWith32PlayingEvents(benchmark::State& state) {
    TWorld world;
    const char* uid = "0a000000-0000-0000-0000-000000000001";
    std::string records;
    for (int i = 0; i < kPlayingEvents; ++i)
        records += "<Sound uid=\"" + std::string(uid) + "\" code=\"e" + std::to_string(i) +
                   "\" file=\"track\" soundtype=\"ambient\" loop=\"true\"/>\n";
    world.pack.Add("data/locations/bench/hall/sounds.xml", "<Scene>" + records + "</Scene>");
    world.pack.Add("data/locations/bench/hall/sound/track.ogg", Track("track_60s.ogg"));
    if (!world.sound.Init()) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    world.sound.LoadSoundData();
    const TSoundGroup group(ParseGuidWords(uid));
    for (int i = 0; i < kPlayingEvents; ++i) world.sound.Play(group, "e" + std::to_string(i));

    // A second of frames first: the 32 starts (each opens and sets up a decoder) are behind
    // the measured frames.
    TClock::time_point frame = TClock::now();
    for (int i = 0; i < 60; ++i) {
        frame += kFrame;
        std::this_thread::sleep_until(frame);
        world.sound.Update();
    }
    double worst = 0;
    for (auto _ : state) {
        frame += kFrame;
        std::this_thread::sleep_until(frame);
        const double start = ThreadCpuSeconds();
        world.sound.Update();
        const double spent = ThreadCpuSeconds() - start;
        state.SetIterationTime(spent);
        worst = std::max(worst, spent);
    }
    g_worstUpdateUs = worst * 1e6;
    state.counters["worst_us"] = g_worstUpdateUs;
    state.counters["tracked"] = double(world.sound.GetTrackedSounds().begin()->second.size());
    world.sound.Shutdown();
}
BENCHMARK(BM_SoundUpdateWith32PlayingEvents)->UseManualTime()->Iterations(240)->Unit(benchmark::kMicrosecond);

struct TMemoryFigures {
    double fileBytes = 0, wholeAudioBytes = 0, heldBytes = 0;
} g_memory;

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap a playing track adds, measured after half a second of playback.
void BM_MemoryOfAPlaying3MinuteTrack(benchmark::State& state) {
    for (auto _ : state) {
        TWorld world;
        const std::string bytes = Track("track_180s.ogg");
        world.pack.Add("data/music/track.ogg", bytes);
        if (!world.sound.Init()) {
            state.SkipWithError("no OpenAL device");
            return;
        }
        world.sound.LoadSoundData();
        malloc_trim(0);
        const size_t before = HeapInUse();
        world.sound.MusicEvent("track");
        const std::shared_ptr<SoundKit::CSound> music = world.sound.GetMusic();
        for (int i = 0; i < 30; ++i) {
            std::this_thread::sleep_for(kFrame);
            world.sound.Update();
        }
        g_memory.heldBytes = double(HeapInUse()) - double(before);
        g_memory.fileBytes = double(bytes.size());
        g_memory.wholeAudioBytes = music ? double(music->getPlayLength()) / 1000.0 * 44100 * 4 : 0;
        state.counters["held_bytes"] = g_memory.heldBytes;
        world.sound.Shutdown();
    }
}
BENCHMARK(BM_MemoryOfAPlaying3MinuteTrack)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    VE::Bench::Initialize(&argc, argv);
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    reporter.PrintRatio("decoding a 60 s track through the layer vs libvorbisfile alone", "BM_DecodeThroughTheSoundLayer",
                        "BM_DecodeWithVorbisfileAlone", 1.2);
    const double update = reporter.RealTime("BM_SoundUpdateWith32PlayingEvents");
    if (update > 0)
        std::printf("sound update per frame with %d playing events: %.1f us on average, %.1f us at worst\n",
                    kPlayingEvents, update, g_worstUpdateUs);
    if (g_memory.heldBytes > 0)
        std::printf("a playing 3-minute track holds %.2f MiB (its file %.2f MiB, its whole audio %.2f MiB, ratio %.3f)\n",
                    g_memory.heldBytes / 1048576.0, g_memory.fileBytes / 1048576.0,
                    g_memory.wholeAudioBytes / 1048576.0, g_memory.heldBytes / g_memory.wholeAudioBytes);
    benchmark::Shutdown();
    return 0;
}
