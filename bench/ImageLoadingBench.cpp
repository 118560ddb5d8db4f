// Loading 1024 x 768 pictures through the image loader against the bare decoders on the
// same bytes, texture memory per picture kind, and packing 500 small pictures into atlas pages.
// The pictures come from a pack file ("resources.bin", entries stored) read by the engine's
// pack reader.
// Texture memory is measured on the OpenGL driver when a display is set, else computed.

#include "engine_ext/NativeDDS.h"
#include "engine_ext/TextureFactory.h"
#include "resources/ImageLoader.h"
#include "resources/TextureAtlasSet.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "packtool/PackWriter.h"
#include "resources/CResourcePack.h"
#include "support/TempDir.h"
#include "core/LogWriter.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>
#include <squish.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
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
        IImage* colour = TestPicture(app.videoDriver, false);
        IImage* grey = TestPicture(app.videoDriver, true);
        bytes["dds"] = MakeDxt5(colour);
        bytes["png"] = Test::EncodeImage(device, colour, "a.png");
        bytes["j"] = Test::EncodeImage(device, colour, "a.jpg");
        bytes["aj"] = Test::EncodeImage(device, grey, "a.jpg");
        colour->drop();
        grey->drop();
        PackTool::CPackWriter writer;
        for (u32 i = 0; i < kPictures; ++i) {
            const std::string stem = "pictures/" + std::to_string(i);
            writer.AddFile(stem + "_d.dds", bytes["dds"], PackTool::EStorage::Stored);
            writer.AddFile(stem + "_p.png", bytes["png"], PackTool::EStorage::Stored);
            writer.AddFile(stem + "_j.j", bytes["j"], PackTool::EStorage::Stored);
            writer.AddFile(stem + "_j.aj", bytes["aj"], PackTool::EStorage::Stored);
        }
        writer.WriteFile(dir.File("resources.bin"));
        pack = std::make_unique<Internal::CResourcePack>(dir.File("resources.bin"));
        app.resourcePack = pack.get();
    }
    ~Environment() { device->drop(); }

    IrrlichtDevice* device;
    bool opengl = false;
    Test::TempDir dir;
    std::unique_ptr<Internal::CResourcePack> pack;
    Test::FakeApplication app;
    std::map<std::string, std::string> bytes;
};

Environment& Env() {
    static Environment environment;
    return environment;
}

void CountPictures(benchmark::State& state) {
    state.counters["pictures/s"] = benchmark::Counter(double(state.iterations()) * kPictures, benchmark::Counter::kIsRate);
}

// From the pack: read, recognise, decode (DDS also to its 32-bit levels, as for its texture).
void BM_PackLoad(benchmark::State& state, const std::string& kind, const std::string& suffix) {
    Env();
    for (auto _ : state) {
        for (u32 i = 0; i < kPictures; ++i) {
            IImage* image = _LoadImage("data/pictures/" + std::to_string(i) + suffix);
            if (kind == "dds")
                benchmark::DoNotOptimize(DecodeNativeDDS(*static_cast<nativedds::CNativeDDSImage*>(image), "x"));
            image->drop();
        }
    }
    CountPictures(state);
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

// The loader's DXT5 decoding done bare: libsquish block by block on the calling thread into a
// new picture in the texture's byte order (blue, green, red, alpha), which is the work the
// loader must do for a DDS texture, without reading, recognising or checking the file.
void DecodeDxt5Blocks(const u8* blocks, u8* picture) {
    u8 rgba[16 * 4];
    for (u32 by = 0; by < kHeight / 4; ++by)
        for (u32 bx = 0; bx < kWidth / 4; ++bx, blocks += 16) {
            squish::Decompress(rgba, blocks, squish::kDxt5);
            for (u32 py = 0; py < 4; ++py) {
                u8* out = picture + ((by * 4 + py) * kWidth + bx * 4) * 4;
                const u8* in = rgba + py * 16;
                for (u32 px = 0; px < 4; ++px, in += 4, out += 4) {
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                    out[3] = in[3];
                }
            }
        }
}

// The fair floor of each kind: the same bytes straight into the same decoders on the same
// thread (the DXT5 blocks as above, Irrlicht's PNG and JPEG loaders from memory, the JPEG
// pair combined as the loader does), each picture into a new image as the loader makes one.
void BM_BareDecode(benchmark::State& state, const std::string& kind) {
    Environment& env = Env();
    const std::string& bytes = env.bytes[kind == "jpeg pair" ? "j" : kind];
    IImageLoader* loader = DriverLoader(kind == "png" ? "a.png" : "a.jpg");
    for (auto _ : state) {
        for (u32 i = 0; i < kPictures; ++i) {
            if (kind == "dds") {
                std::unique_ptr<u8[]> picture(new u8[size_t(kWidth) * kHeight * 4]);
                DecodeDxt5Blocks(reinterpret_cast<const u8*>(bytes.data()) + 128, picture.get());
                benchmark::DoNotOptimize(picture.get());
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
    CountPictures(state);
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

// Milliseconds per iteration; processor time of every thread of the process.
void Register(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}
BENCHMARK_CAPTURE(BM_PackLoad, dds, std::string("dds"), std::string("_d"))->Apply(Register);
BENCHMARK_CAPTURE(BM_BareDecode, dds, std::string("dds"))->Apply(Register);
BENCHMARK_CAPTURE(BM_PackLoad, png, std::string("png"), std::string("_p"))->Apply(Register);
BENCHMARK_CAPTURE(BM_BareDecode, png, std::string("png"))->Apply(Register);
BENCHMARK_CAPTURE(BM_PackLoad, jpeg_pair, std::string("jpeg pair"), std::string("_j"))->Apply(Register);
BENCHMARK_CAPTURE(BM_BareDecode, jpeg_pair, std::string("jpeg pair"))->Apply(Register);
BENCHMARK(BM_AtlasPacking)->Apply(Register);

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("Per %u pictures of %u x %u:\n", kPictures, kWidth, kHeight);
    reporter.PrintRatio("  DDS (DXT5), loader vs bare decode", "BM_PackLoad/dds", "BM_BareDecode/dds", 0);
    reporter.PrintRatio("  PNG, loader vs bare decode", "BM_PackLoad/png", "BM_BareDecode/png", 0);
    reporter.PrintRatio("  JPEG pair, loader vs bare decode", "BM_PackLoad/jpeg_pair", "BM_BareDecode/jpeg_pair", 0);
    ReportTextureMemory();
    return 0;
}
