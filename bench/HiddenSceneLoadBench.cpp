// Loading the sample's list hidden-object scene "MANOR/STUDY" from its pack as the game does
// (the scene made, its folder and widgets read, its pictures made textures on the null driver,
// its script bound and set up, "hiddens.xml" read, the objects chosen afresh, the HUD list
// refreshed), against reading and parsing the same files alone: the scene's XML files through
// the XML reader, its pictures decoded by the image loader and its module's text compiled.
// Prints both figures and their ratio; target within 1.5x.

#include "app/SceneLayer.h"
#include "core/LogWriter.h"
#include "core/Random.h"
#include "core/data/GameDatabase.h"
#include "game/HiddenScene.h"
#include "game/SavedGame.h"
#include "resources/IResourcePack.h"
#include "resources/ImageLoader.h"
#include "scenery/DatabaseMakers.h"
#include "scenery/TextWidget.h"
#include "script/ScriptEngine.h"
#include "scriptapi/ScriptModules.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"
#include "support/TimeReporter.h"
#include "xml/XmlReader.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bp = boost::python;

namespace {

constexpr const char* kScene = "MANOR/STUDY";
constexpr const char* kFolder = "data/locations/manor/study";
const char* const kXmlFiles[] = {"scene.xml", "widgets.xml", "tex/textures.xml", "hiddens.xml", "sounds.xml"};

VE::Test::FakeApplication* g_application = nullptr;
VE::CSavedGame* g_saved = nullptr;
std::string g_moduleText;
std::vector<std::string> g_pictures;  // the scene's pictures, paths without extension

void BM_HiddenSceneLoad(benchmark::State& state) {
    constexpr int32_t layer = int32_t(VE::EApplicationSceneLayer::SCENE);
    for (auto _ : state) {
        g_saved->hiddenObjectStates.clear();  // a first visit: the objects are chosen
        auto scene = std::make_shared<VE::CHiddenScene>(kScene, layer);
        g_application->scenes[layer] = scene.get();
        scene->OnSceneLoad();
        benchmark::DoNotOptimize(scene->GetHiddenObjectGame());
        scene->OnSceneUnLoad();
        g_application->scenes[layer] = nullptr;
    }
}
BENCHMARK(BM_HiddenSceneLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Fair floor: every file the load reads, read and parsed once, without building anything.
void BM_ReadAndParseAlone(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* file : kXmlFiles) {
            VE::CXmlReader reader(VE::TPathTemplate(kFolder).Join(file), "Scene");
            benchmark::DoNotOptimize(reader.GetRoot());
        }
        for (const std::string& picture : g_pictures) {
            irr::video::IImage* image = VE::_LoadImage(VE::TPathTemplate(picture));
            benchmark::DoNotOptimize(image);
            if (image) image->drop();
        }
        bp::object code = bp::import("builtins").attr("compile")(g_moduleText, "MANOR_STUDY.py", "exec");
        benchmark::DoNotOptimize(code.ptr());
    }
}
BENCHMARK(BM_ReadAndParseAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    const std::string base = std::string(VE_BINARY_DIR) + "/sample";
    VE::Test::TempDir logs;
    std::filesystem::current_path(base);
    VE::CreateLogWriters(logs.Path(), "AppLog.html", "QuestLog.html");
    VE::InitRandomGenerator();

    irr::IrrlichtDevice* device = VE::Test::CreateTestDevice(irr::video::EDT_NULL);
    VE::Test::FakeApplication application;
    g_application = &application;
    VE::CGameDatabase database;
    VE::CSavedGame saved;
    g_saved = &saved;
    application.database = &database;
    application.baseDirectory = base;
    application.device = device;
    application.videoDriver = device->getVideoDriver();
    application.savedGame = &saved;
    std::string error;
    std::unique_ptr<VE::IResourcePack> pack = VE::CreateResourcePack(base + "/data/resources.bin", error);
    if (!pack) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    application.resourcePack = pack.get();
    VE::InstallDatabaseMakers(database);
    database.Reload();
    g_moduleText = VE::Test::ReadFileBytes(base + "/scripts/MANOR_STUDY.py");
    {
        VE::CXmlReader textures(VE::TPathTemplate(kFolder).Join("tex/textures.xml"), "Scene");
        for (pugi::xml_node texture : textures.GetRoot().children("Texture"))
            g_pictures.push_back(std::string(kFolder) + "/tex/" + texture.attribute("file").as_string());
    }
    unsetenv("PYTHONDONTWRITEBYTECODE");
    std::optional<VE::CScriptEngine> engine(std::in_place);
    if (const std::optional<std::string> failure = engine->Start(VE::Scripting::GetBuiltinModules())) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    // The HUD whose list the scene fills.
    auto hud = std::make_shared<VE::CBaseScene>("UI/INV", int32_t(VE::EApplicationSceneLayer::UI));
    application.scenes[size_t(VE::EApplicationSceneLayer::UI)] = hud.get();
    hud->OnSceneLoad();

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("pictures decoded: %zu\n", g_pictures.size());
    reporter.PrintRatio("list hidden-object scene load vs reading and parsing its files alone", "BM_HiddenSceneLoad",
                        "BM_ReadAndParseAlone", 1.5);

    application.scenes = {};
    hud.reset();
    engine.reset();
    application.videoDriver = nullptr;
    application.device = nullptr;
    device->drop();
    benchmark::Shutdown();
    return 0;
}
