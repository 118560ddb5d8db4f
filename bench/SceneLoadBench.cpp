// Loading a scene folder of 300 widgets on 16 pictures and 100 animators with its script
// module from a pack (the scene made, its pictures made textures on the null driver, its load
// step run: script bound from the module's cached bytecode, set-up handlers called), against
// reading the same files alone: the four XML files through the XML reader, the pictures
// decoded and the cached bytecode read and unmarshalled. Prints both figures and their ratio.

#include "interfaces/SceneLayer.h"
#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "packtool/PackWriter.h"
#include "interfaces/IResourcePack.h"
#include "resources/ImageLoader.h"
#include "scenery/BaseScene.h"
#include "scenery/DatabaseMakers.h"
#include "scenery/Widget.h"
#include "script/ScriptEngine.h"
#include "scriptapi/ScriptModules.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"
#include "support/TimeReporter.h"
#include "xml/XmlReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace bp = boost::python;

namespace {

constexpr const char* kScene = "misc/bench";
constexpr const char* kFolder = "data/locations/misc/bench";
constexpr int kPictures = 16;

std::string Uid(uint32_t kind, uint32_t index) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-0000-0000-%012x", kind, index);
    return text;
}

// 100 roots with two children each; every widget has a place, a size, a colour, an id and
// one of the pictures.
std::string WidgetsXml() {
    std::string xml = "<Scene>";
    uint32_t index = 0;
    const auto widget = [&](bool open) {
        const uint32_t i = index++;
        xml += "<Widget uid=\"" + Uid(0xd0, i) + "\" id=\"w" + std::to_string(i) + "\" xy=\"" + std::to_string(i % 900) +
               ";" + std::to_string(i % 700) + "\" size=\"64;48\" rgba=\"255;255;255;200\" pivot=\"32;24\" img=\"" + Uid(0x7e, i % kPictures) + "\"" +
               (open ? ">" : "/>");
    };
    for (int root = 0; root < 100; ++root) {
        widget(true);
        widget(false);
        widget(false);
        xml += "</Widget>";
    }
    return xml + "</Scene>";
}

std::string TexturesXml() {
    std::string xml = "<Scene>";
    for (uint32_t i = 0; i < kPictures; ++i)
        xml += "<Texture uid=\"" + Uid(0x7e, i) + "\" file=\"p" + std::to_string(i) +
               "\" rawsz=\"128;128\" format=\"jpg24+8\"/>";
    return xml + "</Scene>";
}

std::string AnimatorsXml() {
    std::string xml = "<Scene>";
    for (uint32_t i = 0; i < 100; ++i)
        xml += "<Animator uid=\"" + Uid(0xa0, i) + "\" _name=\"a" + std::to_string(i) +
               "\" animatortype=\"envelope\" start=\"0\" duration=\"500\" a_start=\"0\" field=\"alpha\"/>";
    return xml + "</Scene>";
}

std::string ModuleText() {
    std::string text = "class MISC_BENCH:\n    def __init__(self, layer):\n        self.layer = layer\n";
    for (int i = 0; i < 40; ++i)
        text += "    def handler" + std::to_string(i) + "(self, value):\n        return value * " + std::to_string(i) +
                " + self.layer\n";
    return text + "    def SCENE_SETUP(self):\n        self.ready = True\n"
                  "    def AFTER_SCENE_SETUP(self):\n        self.after = True\n";
}

std::string g_bytecodePath;  // the module's cached bytecode, as the interpreter wrote it

void BM_SceneLoad(benchmark::State& state) {
    for (auto _ : state) {
        auto scene = std::make_shared<VE::CBaseScene>(kScene, int32_t(VE::EApplicationSceneLayer::SCENE));
        scene->OnSceneLoad();
        benchmark::DoNotOptimize(scene->GetWidgetList().size());
    }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ReadAndParseAlone(benchmark::State& state) {
    const std::string folder = kFolder;
    for (auto _ : state) {
        for (const char* file : {"/scene.xml", "/widgets.xml", "/animators.xml", "/tex/textures.xml"}) {
            VE::CXmlReader reader(folder + file, "Scene");
            benchmark::DoNotOptimize(reader.GetRoot());
        }
        for (int i = 0; i < kPictures; ++i) {
            irr::video::IImage* image = VE::_LoadImage(VE::TPathTemplate(folder + "/tex/p" + std::to_string(i)));
            benchmark::DoNotOptimize(image);
            if (image) image->drop();
        }
        // The cached form is a 16-byte header and the marshalled code.
        const std::string bytes = VE::Test::ReadFileBytes(g_bytecodePath);
        bp::object data(bp::handle<>(PyBytes_FromStringAndSize(bytes.data() + 16, Py_ssize_t(bytes.size() - 16))));
        bp::object code = bp::import("marshal").attr("loads")(data);
        benchmark::DoNotOptimize(code.ptr());
    }
}
BENCHMARK(BM_ReadAndParseAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    irr::IrrlichtDevice* device = VE::Test::CreateTestDevice(irr::video::EDT_NULL);
    VE::Test::TempDir base;
    VE::Test::TempDir stage;
    stage.Write(std::string(kFolder) + "/scene.xml", "<Scene uid=\"" + Uid(0x5c, 1) + "\"/>");
    stage.Write(std::string(kFolder) + "/widgets.xml", WidgetsXml());
    stage.Write(std::string(kFolder) + "/animators.xml", AnimatorsXml());
    stage.Write(std::string(kFolder) + "/tex/textures.xml", TexturesXml());
    for (int i = 0; i < kPictures; ++i) {
        irr::video::IImage* image = VE::Test::SolidImage(device->getVideoDriver(), irr::video::ECF_A8R8G8B8, 128, 128,
                                                         irr::video::SColor(200, uint32_t(15 * i), 90, 200));
        stage.Write(std::string(kFolder) + "/tex/p" + std::to_string(i) + ".png", VE::Test::EncodeImage(device, image, "a.png"));
        image->drop();
    }
    VE::PackTool::CPackWriter writer;
    VE::PackTool::AddFolderTree(writer, stage.File("data"), "", VE::PackTool::EStorage::Smallest);
    base.Write("data/resources.bin", "");
    writer.WriteFile(base.File("data/resources.bin"));
    base.Write("scripts/__init__.py", "");
    base.Write("scripts/pystartup.py", "");
    base.Write("scripts/MISC_BENCH.py", ModuleText());
    std::filesystem::current_path(base.Path());
    VE::CreateLogWriters(base.Path(), "AppLog.html", "QuestLog.html");

    VE::Test::FakeApplication app;
    VE::CGameDatabase database;
    app.database = &database;
    app.baseDirectory = base.Path();
    app.device = device;
    app.videoDriver = device->getVideoDriver();
    std::string error;
    std::unique_ptr<VE::IResourcePack> pack = VE::CreateResourcePack(base.File("data/resources.bin"), error);
    if (!pack) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    app.resourcePack = pack.get();
    VE::InstallDatabaseMakers(database);
    database.textures.Load(VE::TPathTemplate());
    // As players run it: the interpreter keeps the modules' compiled form beside them, so a
    // scene's reload reads it instead of compiling again (a shell may have turned that off).
    unsetenv("PYTHONDONTWRITEBYTECODE");
    std::optional<VE::CScriptEngine> engine(std::in_place);
    if (const std::optional<std::string> failure = engine->Start(VE::Scripting::GetBuiltinModules())) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }

    // One load first, so that the interpreter has written the module's cached bytecode.
    std::make_shared<VE::CBaseScene>(kScene, int32_t(VE::EApplicationSceneLayer::SCENE))->OnSceneLoad();
    g_bytecodePath = bp::extract<std::string>(
        bp::import("importlib.util").attr("cache_from_source")(base.File("scripts/MISC_BENCH.py")));
    if (!std::filesystem::exists(g_bytecodePath)) {
        std::fprintf(stderr, "no cached bytecode at %s\n", g_bytecodePath.c_str());
        return 1;
    }

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("scene folder load vs reading its files, pictures and cached bytecode alone", "BM_SceneLoad",
                        "BM_ReadAndParseAlone", 1.5);
    engine.reset();
    app.videoDriver = nullptr;
    app.device = nullptr;
    device->drop();
    std::filesystem::current_path("/");
    benchmark::Shutdown();
    return 0;
}
