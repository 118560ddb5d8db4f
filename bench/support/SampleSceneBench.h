#pragma once
// The sample game as the build makes it, opened for a scene-loading benchmark: its base
// folder as the current directory, logs in a folder of their own, the null driver, a test
// application with the game database read from the pack, a saved game and the interpreter
// started. Beside it, the fair floor of such a benchmark: a scene's files read and parsed
// alone (its XML files through the XML reader, its pictures decoded, its module compiled).

#include "core/LogWriter.h"
#include "data/GameDatabase.h"
#include "game/progress/SavedGame.h"
#include "interfaces/IResourcePack.h"
#include "resources/ImageLoader.h"
#include "scenery/DatabaseMakers.h"
#include "script/ScriptEngine.h"
#include "scriptapi/ScriptModules.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"
#include "xml/XmlReader.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace VE::Bench {

// The sample's pack on the application, the game database read from it and the interpreter
// started; false, with the reason on standard error, when the pack or the interpreter fails.
inline bool OpenSampleGame(const std::string& base, Test::FakeApplication& application, CGameDatabase& database,
                           std::unique_ptr<IResourcePack>& pack, std::optional<CScriptEngine>& engine) {
    std::string error;
    pack = CreateResourcePack(base + "/data/resources.bin", error);
    if (!pack) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    application.resourcePack = pack.get();
    application.database = &database;
    InstallDatabaseMakers(database);
    database.Reload();
    unsetenv("PYTHONDONTWRITEBYTECODE");
    engine.emplace();
    if (const std::optional<std::string> failure = engine->Start(Scripting::GetBuiltinModules())) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return false;
    }
    return true;
}

class CSampleSceneBench {
public:
    CSampleSceneBench() = default;
    CSampleSceneBench(const CSampleSceneBench&) = delete;
    CSampleSceneBench& operator=(const CSampleSceneBench&) = delete;
    // The scenes first: they hold script objects and textures of the device.
    ~CSampleSceneBench() {
        application.scenes = {};
        engine.reset();
        application.videoDriver = nullptr;
        application.device = nullptr;
        if (m_device) m_device->drop();
    }

    // False, with the reason on standard error, when the pack or the interpreter fails.
    bool Open() {
        std::filesystem::current_path(base);
        CreateLogWriters(m_logs.Path(), "AppLog.html", "QuestLog.html");
        m_device = Test::CreateTestDevice(irr::video::EDT_NULL);
        application.database = &database;
        application.baseDirectory = base;
        application.device = m_device;
        application.videoDriver = m_device->getVideoDriver();
        application.savedGame = &saved;
        return OpenSampleGame(base, application, database, m_pack, engine);
    }

    const std::string base = std::string(VE_BINARY_DIR) + "/sample";
    Test::FakeApplication application;
    CGameDatabase database;
    CSavedGame saved;
    std::optional<CScriptEngine> engine;

private:
    Test::TempDir m_logs;
    irr::IrrlichtDevice* m_device = nullptr;
    std::unique_ptr<IResourcePack> m_pack;
};

// What loading one scene reads: its XML files, its pictures and its module.
struct TSceneFiles {
    std::string folder;  // "data/locations/..." lower-cased
    std::vector<std::string> xmlFiles;
    std::vector<std::string> pictures;  // paths without extension
    std::string moduleName;
    std::string moduleText;

    // The module's text from the base folder's "scripts", and the pictures of the folder's
    // "tex/textures.xml".
    void Read(const std::string& base) {
        moduleText = Test::ReadFileBytes(base + "/scripts/" + moduleName + ".py");
        CXmlReader textures(TPathTemplate(folder).Join("tex/textures.xml"), "Scene");
        for (pugi::xml_node texture : textures.GetRoot().children("Texture"))
            pictures.push_back(folder + "/tex/" + texture.attribute("file").as_string());
    }
    // Every file read and parsed once, without building anything.
    void ReadAndParse() const {
        for (const std::string& file : xmlFiles) {
            CXmlReader reader(TPathTemplate(folder).Join(file), "Scene");
            benchmark::DoNotOptimize(reader.GetRoot());
        }
        for (const std::string& picture : pictures) {
            irr::video::IImage* image = _LoadImage(TPathTemplate(picture));
            benchmark::DoNotOptimize(image);
            if (image) image->drop();
        }
        namespace bp = boost::python;
        bp::object code = bp::import("builtins").attr("compile")(moduleText, moduleName + ".py", "exec");
        benchmark::DoNotOptimize(code.ptr());
    }
};

}  // namespace VE::Bench
