// A real scene's frame and load on the OpenGL driver. Frames: the scene's own render of the
// sample's hall, and of a scene of 2,000 widgets on 64 pictures (random places, sizes of 16
// to 96 pixels, opaque and translucent pictures, every other widget translucent), each
// against the same quads drawn with one call per texture page. Loads: the hall made and set
// up through the scene's load step against decoding its pictures alone; the 2,000-widget
// scene made against making its 64 textures once. A scene lives only while a benchmark of
// it runs, so that each load makes its textures. Prints the figures and their ratios (Mesa's
// software renderer draws on the calling thread); needs an X display.

#include "interfaces/SceneLayer.h"
#include "core/LogWriter.h"
#include "core/Random.h"
#include "data/GameDatabase.h"
#include "game/progress/SavedGame.h"
#include "interfaces/IResourcePack.h"
#include "resources/ImageLoader.h"
#include "resources/SpriteBase.h"
#include "scenery/BaseScene.h"
#include "scenery/DatabaseMakers.h"
#include "script/ScriptEngine.h"
#include "scriptapi/ScriptModules.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/MemoryResourcePack.h"
#include "support/PageQuads.h"
#include "support/TempDir.h"
#include "support/TimeReporter.h"
#include "xml/XmlReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace VE;

// Serves both as the layer given to each scene and as the index of its slot in the application's
// scenes, so LoadScene and UnloadScene must agree on it.
constexpr int32_t kLayer = int32_t(EApplicationSceneLayer::SCENE);
constexpr const char* kHall = "MANOR/HALL";
// This is "data/locations/" followed by the scene's name, as with kManyFolder below, so a name and
// its folder have to be changed together.
constexpr const char* kHallFolder = "data/locations/MANOR/HALL";
constexpr const char* kMany = "bench/many";
constexpr const char* kManyFolder = "data/locations/bench/many";
constexpr int kManyWidgets = 2000;
constexpr int kManyPictures = 64;

// A scene's files and definitions.
struct TWorld {
    // Not owned. The packs are locals of main, declared before the worlds, and so outlive them.
    IResourcePack* pack = nullptr;
    CGameDatabase database;
    const char* name;
    bool scripted;  // has a script module to set up
    // Both stay 0 until a CLoadedScene is made for this world, so a run that filters out its frame
    // benchmarks prints zeros.
    size_t quads = 0, pages = 0;  // drawn by a frame
};

// These three point at locals of main and are set before the benchmarks run.
Test::FakeApplication* g_app = nullptr;
TWorld* g_hall = nullptr;
TWorld* g_many = nullptr;
std::vector<std::string> g_hallPictures;  // paths without extension, as the definitions give them

// Neither a scene nor _LoadImage is handed a pack or a database, so the application has to point
// at the right world before anything of it is loaded. The last world entered stays in force.
void Enter(TWorld& world) {
    g_app->resourcePack = world.pack;
    g_app->database = &world.database;
}

// The caller must close the frame with endScene. Scene and floor frames both start here, so
// clearing and transforms cost the same on either side of a ratio.
void BeginFrame() {
    g_app->videoDriver->beginScene(true, false, irr::video::SColor(255, 0, 0, 0));
    Test::SetPixelTransforms(g_app->videoDriver);
}

// The scene made and, when it has a script module, set up as a scene change does.
std::shared_ptr<CBaseScene> LoadScene(const TWorld& world) {
    auto scene = std::make_shared<CBaseScene>(world.name, kLayer);
    // The slot takes a raw pointer and is filled before the load step runs. It doesn't keep the
    // scene alive; the returned pointer does.
    g_app->scenes[kLayer] = scene.get();
    if (world.scripted) scene->OnSceneLoad();
    return scene;
}

// Takes the caller's pointer by reference, because a copy would leave the caller holding the scene
// after the reset. The unload step runs under the same condition as the load step in LoadScene,
// which keeps the two paired.
void UnloadScene(const TWorld& world, std::shared_ptr<CBaseScene>& scene) {
    if (world.scripted) scene->OnSceneUnLoad();
    scene.reset();
    g_app->scenes[kLayer] = nullptr;
}

// The scene loaded and drawn once; the floor gathered from that frame.
class CLoadedScene {
public:
    explicit CLoadedScene(TWorld& world) : m_world(world) {
        Enter(world);
        scene = LoadScene(world);
        // One whole frame is drawn here, before any timed loop, so work done only on a first frame
        // stays out of the figures. Gather comes after it.
        BeginFrame();
        scene->Render();
        g_app->videoDriver->endScene();
        floor.Gather(scene->GetWidgetList());
        // Copied to the world because this object is gone by the time main prints the counts.
        world.quads = floor.QuadCount();
        world.pages = floor.PageCount();
    }
    ~CLoadedScene() { UnloadScene(m_world, scene); }

    std::shared_ptr<CBaseScene> scene;
    Bench::CPageQuads floor;

private:
    TWorld& m_world;
};

// The library times only the loop over state, so the load and the first frame in the constructor
// and the unload in the destructor are not counted. It may call the function several times while
// it settles the iteration count, and each call loads the scene anew.
void SceneFrames(benchmark::State& state, TWorld& world) {
    CLoadedScene loaded(world);
    for (auto _ : state) {
        BeginFrame();
        loaded.scene->Render();
        g_app->videoDriver->endScene();
    }
}

// Differs from SceneFrames only in the draw call. The scene stays loaded throughout, though only
// the gathered quads are drawn.
void FloorFrames(benchmark::State& state, TWorld& world) {
    CLoadedScene loaded(world);
    for (auto _ : state) {
        BeginFrame();
        loaded.floor.Draw(g_app->videoDriver);
        g_app->videoDriver->endScene();
    }
}

void BM_HallFrame(benchmark::State& state) { SceneFrames(state, *g_hall); }
void BM_HallOneCallPerPage(benchmark::State& state) { FloorFrames(state, *g_hall); }
void BM_ManyWidgetsFrame(benchmark::State& state) { SceneFrames(state, *g_many); }
void BM_ManyWidgetsOneCallPerPage(benchmark::State& state) { FloorFrames(state, *g_many); }

// Unloading is inside the timed loop too, so the figure covers a scene's whole life without a
// frame.
void BM_HallLoad(benchmark::State& state) {
    Enter(*g_hall);
    for (auto _ : state) {
        std::shared_ptr<CBaseScene> scene = LoadScene(*g_hall);
        UnloadScene(*g_hall, scene);
    }
}

void BM_HallPicturesDecoded(benchmark::State& state) {
    Enter(*g_hall);
    for (auto _ : state) {
        for (const std::string& picture : g_hallPictures) {
            irr::video::IImage* image = _LoadImage(TPathTemplate(picture));
            benchmark::DoNotOptimize(image);
            // The image is reference counted and the caller holds a reference, so without the drop
            // each pass would leak every picture. A picture that gave no image is passed over.
            if (image) image->drop();
        }
    }
}

void BM_ManyWidgetsLoad(benchmark::State& state) {
    Enter(*g_many);
    for (auto _ : state) {
        std::shared_ptr<CBaseScene> scene = LoadScene(*g_many);
        UnloadScene(*g_many, scene);
    }
}

// The floor of the load: each picture decoded and made a texture once.
void BM_ManyWidgetsTexturesMade(benchmark::State& state) {
    Enter(*g_many);
    irr::video::IVideoDriver* driver = g_app->videoDriver;
    for (auto _ : state) {
        for (int i = 0; i < kManyPictures; ++i) {
            irr::video::IImage* image = _LoadImage(TPathTemplate(std::string(kManyFolder) + "/tex/p" + std::to_string(i)));
            irr::video::ITexture* texture = driver->addTexture("bench", image);
            image->drop();
            // The driver owns what addTexture returns, so the texture is removed rather than
            // dropped. Doing so at once keeps textures from piling up over the passes, and counts
            // the removal as BM_ManyWidgetsLoad counts its unload.
            driver->removeTexture(texture);
        }
    }
}

// Process CPU time takes in all threads, not just the calling one. The function names are repeated
// as strings in main's PrintRatio calls, so a renamed benchmark must be renamed there as well.
BENCHMARK(BM_HallFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_HallOneCallPerPage)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ManyWidgetsFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ManyWidgetsOneCallPerPage)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_HallLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_HallPicturesDecoded)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ManyWidgetsLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ManyWidgetsTexturesMade)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Kind 0x7e with index 10 gives 0000007e-0000-4000-8000-00000000000a. The result is 36 characters
// for any arguments, which fits the buffer with its terminator. Different kinds keep the ids of
// textures, widgets and the scene apart.
std::string Uid(uint32_t kind, uint32_t index) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012x", kind, index);
    return text;
}

// 64 pictures of 16 to 96 pixels a side, every fourth one opaque; 2,000 root widgets on
// them at random places, half of them translucent.
void WriteManyWidgetsScene(irr::IrrlichtDevice* device, Test::MemoryResourcePack& pack) {
    const std::string folder = kManyFolder;
    // The fixed seed gives the same scene on every run of a build, so figures can be compared
    // between runs. Adding or moving a draw changes everything drawn after it.
    std::mt19937 random(25);
    std::vector<int> sides;
    std::string textures = "<Scene>";
    for (int i = 0; i < kManyPictures; ++i) {
        // The remainder is 0 to 80, so a side is 16 to 96.
        const int side = 16 + int(random() % 81);
        const bool opaque = i % 4 == 0;
        sides.push_back(side);
        // The factors keep each channel within 0 to 255 for 64 pictures: the last, i = 63, gets
        // red 229, green 61 and blue 185. More pictures would need smaller factors, as green falls
        // below 0 from i = 84.
        irr::video::IImage* image = Test::SolidImage(device->getVideoDriver(), irr::video::ECF_A8R8G8B8, side, side,
                                                     irr::video::SColor(opaque ? 255 : 160, 40 + 3 * i, 250 - 3 * i, 7 * i % 256));
        pack.Add(std::string(kManyFolder) + "/tex/p" + std::to_string(i) + ".png", Test::EncodeImage(device, image, "a.png"));
        image->drop();
        // The uid is built from the same kind and index as the widgets' img below, which is what
        // ties a widget to its picture. The format follows the alpha chosen above.
        textures += "<Texture uid=\"" + Uid(0x7e, uint32_t(i)) + "\" file=\"p" + std::to_string(i) + "\" rawsz=\"" +
                    std::to_string(side) + ";" + std::to_string(side) + "\" format=\"" +
                    (opaque ? "jpg24" : "jpg24+8") + "\"/>";
    }
    std::string widgets = "<Scene>";
    for (int i = 0; i < kManyWidgets; ++i) {
        const int picture = int(random() % kManyPictures);
        // Odd widgets get 255. Even ones get 60 to 249, so they never come out opaque by chance.
        const int alpha = i % 2 ? 255 : 60 + int(random() % 190);
        const int side = sides[size_t(picture)];
        // The size equals the picture's side, and the place keeps the widget within the 1024 by
        // 768 window: with a side of 96, x is at most 927 and the right edge at most 1023.
        widgets += "<Widget uid=\"" + Uid(0xd0, uint32_t(i)) + "\" id=\"w" + std::to_string(i) + "\" xy=\"" +
                   std::to_string(random() % (1024 - side)) + ";" + std::to_string(random() % (768 - side)) +
                   "\" size=\"" + std::to_string(side) + ";" + std::to_string(side) + "\" rgba=\"255;255;255;" +
                   std::to_string(alpha) + "\" img=\"" + Uid(0x7e, uint32_t(picture)) + "\"/>";
    }
    pack.Add(folder + "/scene.xml", "<Scene uid=\"" + Uid(0x5c, 1) + "\"/>");
    pack.Add(folder + "/widgets.xml", widgets + "</Scene>");
    pack.Add(folder + "/tex/textures.xml", textures + "</Scene>");
}

// The scene's picture definitions, read as the game database reads them.
void Prepare(TWorld& world, IResourcePack* pack, const char* name, bool scripted) {
    world.pack = pack;
    world.name = name;
    world.scripted = scripted;
    // Load below is given an empty path and no pack, so the world has to be entered first. The
    // makers are likewise installed before the load.
    Enter(world);
    InstallDatabaseMakers(world.database);
    world.database.textures.Load(TPathTemplate());
}

}  // namespace

int main(int argc, char** argv) {
    Bench::Initialize(&argc, argv);
    // A missing display or OpenGL device ends with 0, so a machine without one doesn't count as a
    // failure. A missing sample pack or a script engine that won't start ends with 1.
    if (!std::getenv("DISPLAY")) {
        std::printf("scene frame: no X display, nothing measured\n");
        return 0;
    }
    const std::string base = std::string(VE_BINARY_DIR) + "/sample";
    Test::TempDir logs;
    std::filesystem::current_path(base);
    CreateLogWriters(logs.Path(), "AppLog.html", "QuestLog.html");
    InitRandomGenerator();
    irr::IrrlichtDevice* device = Test::CreateTestDevice(irr::video::EDT_OPENGL, 1024, 768);
    if (!device) {
        std::printf("scene frame: no OpenGL device, nothing measured\n");
        return 0;
    }
    Test::FakeApplication application;
    g_app = &application;
    CSavedGame saved;
    application.baseDirectory = base;
    application.device = device;
    application.videoDriver = device->getVideoDriver();
    application.savedGame = &saved;
    CSpriteBase::InitSharedQuad();
    std::string error;
    std::unique_ptr<IResourcePack> samplePack = CreateResourcePack(base + "/data/resources.bin", error);
    if (!samplePack) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Test::MemoryResourcePack manyPack;
    WriteManyWidgetsScene(device, manyPack);
    // Python reads this variable as it starts, so it must be cleared before the engine is started.
    // If set, it would stop compiled modules from being cached on disk.
    unsetenv("PYTHONDONTWRITEBYTECODE");
    // Held in an optional so that main can shut the interpreter down at a chosen point, before the
    // device goes.
    std::optional<CScriptEngine> engine(std::in_place);
    if (const std::optional<std::string> failure = engine->Start(Scripting::GetBuiltinModules())) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }

    TWorld hall, many;
    g_hall = &hall;
    g_many = &many;
    Prepare(hall, samplePack.get(), kHall, true);
    Prepare(many, &manyPack, kMany, false);
    {
        // Preparing the other world left the application pointing at that one, so the hall is
        // entered again before its file is read.
        Enter(hall);
        CXmlReader textures(TPathTemplate(kHallFolder).Join("tex/textures.xml"), "Scene");
        for (pugi::xml_node texture : textures.GetRoot().children("Texture"))
            g_hallPictures.push_back(std::string(kHallFolder) + "/tex/" + texture.attribute("file").as_string());
    }

    Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The counts were filled in by the frame benchmarks, so this has to follow the run.
    std::printf("hall: %zu quads on %zu texture pages; %d widgets: %zu quads on %zu texture pages\n",
                hall.quads, hall.pages, kManyWidgets, many.quads, many.pages);
    reporter.PrintRatio("hall frame vs one call per texture page", "BM_HallFrame", "BM_HallOneCallPerPage", 1.3);
    reporter.PrintRatio("2,000-widget frame vs one call per texture page", "BM_ManyWidgetsFrame",
                        "BM_ManyWidgetsOneCallPerPage", 1.3);
    reporter.PrintRatio("hall load vs decoding its pictures alone", "BM_HallLoad", "BM_HallPicturesDecoded", 1.5);
    reporter.PrintRatio("2,000-widget scene load vs making its 64 textures once", "BM_ManyWidgetsLoad",
                        "BM_ManyWidgetsTexturesMade", 1.5);

    // The order matters from here: the scene slots are emptied and the engine is closed while the
    // device still exists, then the application's pointers are cleared before the drop gives up
    // main's reference to the device.
    application.scenes = {};
    engine.reset();
    application.videoDriver = nullptr;
    application.device = nullptr;
    device->drop();
    benchmark::Shutdown();
    return 0;
}
