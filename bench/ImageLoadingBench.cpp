// Loading 1024 x 768 pictures through the image loader against the bare decoders on the
// same bytes, texture memory per picture kind, and packing 500 small pictures into atlas pages.
// The pictures come from an in-memory resource pack (the pack-file reader lands separately).
// Texture memory is measured on the OpenGL driver when a display is set, else computed.

#include "engine_ext/NativeDDS.h"
#include "engine_ext/TextureFactory.h"
#include "resources/ImageLoader.h"
#include "resources/TextureAtlasSet.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/MemoryResourcePack.h"
#include "core/LogWriter.h"

#include <benchmark/benchmark.h>
#include <squish.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

using namespace irr;
using namespace irr::video;
using namespace VE;

namespace {

constexpr u32 kWidth = 1024, kHeight = 768, kPictures = 100;

// A picture with detail, so that the compressors do real work.
IImage* TestPicture(IVideoDriver* driver, bool grey) {
    IImage* image = driver->createImage(ECF_R8G8B8, core::dimension2d<u32>(kWidth, kHeight));
    u8* pixels = static_cast<u8*>(image->lock());
    for (u32 y = 0; y < kHeight; ++y)
        for (u32 x = 0; x < kWidth; ++x) {
            u8* p = pixels + (y * kWidth + x) * 3;
            p[0] = u8(x * 255 / kWidth);
            p[1] = grey ? p[0] : u8(y * 255 / kHeight);
            p[2] = grey ? p[0] : u8((x ^ y) & 0xFF);
        }
    image->unlock();
    return image;
}

std::string MakeDxt5(IImage* picture) {
    std::vector<u8> rgba(size_t(kWidth) * kHeight * 4);
    const u8* in = static_cast<const u8*>(picture->lock());
    for (size_t i = 0; i < size_t(kWidth) * kHeight; ++i) {
        rgba[i * 4] = in[i * 3];
        rgba[i * 4 + 1] = in[i * 3 + 1];
        rgba[i * 4 + 2] = in[i * 3 + 2];
        rgba[i * 4 + 3] = u8(i % 256);
    }
    picture->unlock();
    std::string blocks(size_t(squish::GetStorageRequirements(int(kWidth), int(kHeight), squish::kDxt5)), '\0');
    squish::CompressImage(rgba.data(), int(kWidth), int(kHeight), &blocks[0], squish::kDxt5 | squish::kColourRangeFit);
    return Test::MakeDDS("DXT5", kWidth, kHeight, 1, blocks);
}

struct Environment {
    Environment() {
        CreateLogWriters("/dev", "null", "null");
        const bool display = std::getenv("DISPLAY") != nullptr;
        device = Test::CreateTestDevice(display ? EDT_OPENGL : EDT_NULL, 320, 240);
        if (!device) device = Test::CreateTestDevice(EDT_NULL);
        opengl = device->getVideoDriver()->getDriverType() == EDT_OPENGL;
        app.videoDriver = device->getVideoDriver();
        app.resourcePack = &pack;
        IImage* colour = TestPicture(app.videoDriver, false);
        IImage* grey = TestPicture(app.videoDriver, true);
        bytes["dds"] = MakeDxt5(colour);
        bytes["png"] = Test::EncodeImage(device, colour, "a.png");
        bytes["j"] = Test::EncodeImage(device, colour, "a.jpg");
        bytes["aj"] = Test::EncodeImage(device, grey, "a.jpg");
        colour->drop();
        grey->drop();
        for (u32 i = 0; i < kPictures; ++i) {
            const std::string stem = "data/pictures/" + std::to_string(i);
            pack.Add(stem + "_d.dds", bytes["dds"]);
            pack.Add(stem + "_p.png", bytes["png"]);
            pack.Add(stem + "_j.j", bytes["j"]);
            pack.Add(stem + "_j.aj", bytes["aj"]);
        }
    }
    ~Environment() { device->drop(); }

    IrrlichtDevice* device;
    bool opengl = false;
    Test::MemoryResourcePack pack;
    Test::FakeApplication app;
    std::map<std::string, std::string> bytes;
};

Environment& Env() {
    static Environment environment;
    return environment;
}

std::map<std::string, double> g_nsPerPicture;

// Processor time, not wall time: the figures stay comparable on a busy machine.
void Record(benchmark::State& state, const std::string& name, std::clock_t spent) {
    const double pictures = double(state.iterations()) * kPictures;
    g_nsPerPicture[name] = double(spent) * 1e9 / CLOCKS_PER_SEC / pictures;
    state.counters["pictures/s"] = benchmark::Counter(pictures, benchmark::Counter::kIsRate);
}

// From the pack: read, recognise, decode (DDS also to its 32-bit levels, as for its texture).
void BM_PackLoad(benchmark::State& state, const std::string& kind, const std::string& suffix) {
    Env();
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        for (u32 i = 0; i < kPictures; ++i) {
            IImage* image = _LoadImage("data/pictures/" + std::to_string(i) + suffix);
            if (kind == "dds")
                benchmark::DoNotOptimize(DecodeNativeDDS(*static_cast<nativedds::CNativeDDSImage*>(image), "x"));
            image->drop();
        }
    }
    Record(state, "pack " + kind, std::clock() - start);
}

IImage* BareDecode(IImageLoader* loader, const std::string& bytes, const char* name) {
    io::IReadFile* file = Env().device->getFileSystem()->createMemoryReadFile(const_cast<char*>(bytes.data()),
                                                                              s32(bytes.size()), name, false);
    IImage* image = loader->loadImage(file);
    file->drop();
    return image;
}

IImageLoader* DriverLoader(const char* sample) {
    IVideoDriver* driver = Env().app.videoDriver;
    for (u32 i = driver->getImageLoaderCount(); i-- > 0;)
        if (driver->getImageLoader(i)->isALoadableFileExtension(sample)) return driver->getImageLoader(i);
    return nullptr;
}

// The same bytes straight into the decoders: libsquish for DXT5, Irrlicht's PNG and JPEG
// loaders, the pair combined by hand.
void BM_BareDecode(benchmark::State& state, const std::string& kind) {
    Environment& env = Env();
    const std::string& bytes = env.bytes[kind == "jpeg pair" ? "j" : kind];
    IImageLoader* loader = DriverLoader(kind == "png" ? "a.png" : "a.jpg");
    std::vector<u8> rgba(size_t(kWidth) * kHeight * 4);
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        for (u32 i = 0; i < kPictures; ++i) {
            if (kind == "dds") {
                squish::DecompressImage(rgba.data(), int(kWidth), int(kHeight), bytes.data() + 128, squish::kDxt5);
                benchmark::DoNotOptimize(rgba.data());
                continue;
            }
            IImage* image = BareDecode(loader, bytes, "x");
            if (kind == "jpeg pair") {
                IImage* alpha = BareDecode(loader, env.bytes["aj"], "x");
                IImage* combined = Internal::CombineColourAndAlpha(env.app.videoDriver, image, alpha);
                alpha->drop();
                combined->drop();
            }
            image->drop();
        }
    }
    Record(state, "bare " + kind, std::clock() - start);
}

// 500 pictures of 8 to 64 pixels a side into 1024 x 1024 pages, uploaded at the end.
void BM_AtlasPacking(benchmark::State& state) {
    IVideoDriver* driver = Env().app.videoDriver;
    std::mt19937 random(7);
    std::vector<IImage*> images;
    for (int i = 0; i < 500; ++i) {
        const u32 w = 8 + random() % 57, h = 8 + random() % 57;
        images.push_back(Test::SolidImage(driver, ECF_A8R8G8B8, w, h, SColor(255, u32(i) & 0xFF, 0, 0)));
    }
    size_t pages = 0;
    for (auto _ : state) {
        CTextureAtlasSet set("bench", 1024, 1024, 0);
        for (size_t i = 0; i < images.size(); ++i) set.PlaceImage(std::to_string(i), images[i]);
        set.FinalizeAll();
        pages = set.GetPageCount();
    }
    for (IImage* image : images) image->drop();
    state.counters["pages"] = double(pages);
    state.counters["images/s"] = benchmark::Counter(double(state.iterations()) * 500, benchmark::Counter::kIsRate);
}

// Bytes of the texture a picture becomes, mip levels included.
void ReportTextureMemory() {
    Environment& env = Env();
    struct Kind {
        const char* label;
        const char* suffix;
        size_t fileBytes;
    };
    const Kind kinds[] = {{"DDS (DXT5)", "_d", env.bytes["dds"].size()},
                          {"PNG", "_p", env.bytes["png"].size()},
                          {"JPEG pair", "_j", env.bytes["j"].size() + env.bytes["aj"].size()}};
    std::printf("Texture memory per %u x %u picture (%s):\n", kWidth, kHeight,
                env.opengl ? "OpenGL driver" : "computed, no display");
    for (const Kind& kind : kinds) {
        IImage* image = _LoadImage(std::string("data/pictures/0") + kind.suffix);
        ITexture* texture = CreateTextureFromImage(env.app.videoDriver, kind.label, image);
        double bytes = double(kWidth) * kHeight * 4;
        if (texture && env.opengl) {
            bytes = double(texture->getPitch()) * texture->getSize().Height;
            if (texture->hasMipMaps()) bytes *= 4.0 / 3.0;
        }
        std::printf("  %-11s file %8zu bytes, texture %10.0f bytes%s\n", kind.label, kind.fileBytes, bytes,
                    texture && texture->hasMipMaps() ? " (with mip maps)" : "");
        if (texture) env.app.videoDriver->removeTexture(texture);
        image->drop();
    }
}

BENCHMARK_CAPTURE(BM_PackLoad, dds, std::string("dds"), std::string("_d"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareDecode, dds, std::string("dds"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PackLoad, png, std::string("png"), std::string("_p"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareDecode, png, std::string("png"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PackLoad, jpeg_pair, std::string("jpeg pair"), std::string("_j"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareDecode, jpeg_pair, std::string("jpeg pair"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtlasPacking)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Loader time over bare decoders (same bytes, processor time per picture):");
    for (const char* kind : {"dds", "png", "jpeg pair"}) {
        const auto pack = g_nsPerPicture.find(std::string("pack ") + kind);
        const auto bare = g_nsPerPicture.find(std::string("bare ") + kind);
        if (pack != g_nsPerPicture.end() && bare != g_nsPerPicture.end())
            std::printf("  %s %.2fx (%.2f ms vs %.2f ms)", kind, pack->second / bare->second, pack->second / 1e6,
                        bare->second / 1e6);
    }
    std::printf("\n");
    ReportTextureMemory();
    return 0;
}
