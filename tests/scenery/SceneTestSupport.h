#pragma once
// Scenes on a started script engine: a base folder whose "data" the loose-file resource
// source reads and whose "scripts" package holds the scene modules, an application stand-in,
// a game database and a sound manager that a test may start, and helpers that write scene
// folders.

#include "data/AppConfig.h"
#include "data/GameDatabase.h"
#include "resources/CFileSystemResourcePack.h"
#include "scenery/BaseScene.h"
#include "scenery/Widget.h"
#include "script/ScriptTestSupport.h"
#include "sound/SoundEngine.h"
#include "support/FakeApplication.h"
#include "support/WaveOutput.h"

#include <memory>
#include <string>

namespace VE::Test {

// The uid of the scene-list entry of the test scenes.
constexpr const char* kSceneUid = "5c000000-0000-0000-0000-000000000001";

class SceneTest : public ScriptEngineTest {
protected:
    void SetUp() override {
        ScriptEngineTest::SetUp();
        pack = std::make_unique<Internal::CFileSystemResourcePack>(base.Path());
        app.resourcePack = pack.get();
        app.database = &database;
        app.userDataFolder = userData.Path();
        app.config = &config;
        app.soundEngine = &sound;
    }
    void TearDown() override {
        // Scenes hold script objects: gone before the interpreter.
        scenes.clear();
        ScriptEngineTest::TearDown();
    }

    // A file of the scene folder data/locations/<scene>.
    void WriteSceneFile(const std::string& scene, const std::string& file, const std::string& text) const {
        base.Write("data/locations/" + scene + "/" + file, text);
    }
    // The scene's "scene.xml" with the uid and the type text.
    void WriteSceneInfo(const std::string& scene, const std::string& uid, const std::string& type = "none") const {
        WriteSceneFile(scene, "scene.xml", "<Scene uid=\"" + uid + "\" scenetype=\"" + type + "\"/>");
    }
    // "scripts/<MODULE>.py".
    void WriteModule(const std::string& module, const std::string& text) const {
        base.Write("scripts/" + module + ".py", text);
    }
    // The scene folder's sound file "sounds.xml" with the records given as "Sound" elements,
    // and one audio file of its "sound" folder.
    void WriteSceneSounds(const std::string& scene, const std::string& records, const std::string& audioFile,
                          const std::string& audio) const {
        WriteSceneFile(scene, "sounds.xml", "<Scene>" + records + "</Scene>");
        WriteSceneFile(scene, "sound/" + audioFile, audio);
    }
    // Started on OpenAL Soft's null backend (unless the test chose its output) with the
    // sounds and music written so far.
    void StartSound() {
        PlaySilentlyUnlessHeard();
        ASSERT_TRUE(sound.Init());
        sound.LoadSoundData();
    }
    // A scene made as the application makes it, kept until the test ends.
    CBaseScene& MakeScene(const std::string& name, int32_t layer) {
        scenes.push_back(std::make_shared<CBaseScene>(name, layer));
        return *scenes.back();
    }

    FakeApplication app;
    CGameDatabase database;
    std::unique_ptr<IResourcePack> pack;
    TempDir userData;
    CAppConfig config;  // the sound options; saved into the user-data folder when it goes
    CSoundEngine sound;
    std::vector<std::shared_ptr<CBaseScene>> scenes;
};

}  // namespace VE::Test
