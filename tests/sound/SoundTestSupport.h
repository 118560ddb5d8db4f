#pragma once
// The sound manager's world for tests: an application with a resource pack in memory, a
// configuration in a temporary folder, scenes placed on layers with clocks the test moves,
// and OpenAL Soft's null backend unless the test hears the output.

#include "core/Random.h"
#include "core/Scheduler.h"
#include "core/data/AppConfig.h"
#include "scenery/IScene.h"
#include "sound/SoundEngine.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace VE::Test {

inline std::string SoundFixture(const std::string& name) {
    return ReadFileBytes(std::string(VE_SOUND_FIXTURES_DIR) + "/" + name);
}

enum class ESceneClass { Game, Pocket, UI, Other };

class CFakeScene : public IScene {
public:
    CFakeScene(const std::string& guid, ESceneClass kind) : m_kind(kind) {
        uid = GuidT<GUID_SCENE>(ParseGuidWords(guid));
    }

    CScheduler& GetScheduler() override { return scheduler; }
    std::vector<IWidget*> GetWidgetList() const override { return roots; }
    bool IsGameScene() const override { return m_kind == ESceneClass::Game; }
    bool IsPocketScene() const override { return m_kind == ESceneClass::Pocket; }
    bool IsUIScene() const override { return m_kind == ESceneClass::UI; }

    CScheduler scheduler;
    std::vector<IWidget*> roots;

private:
    ESceneClass m_kind;
};

struct TSoundWorld {
    LogCapture log;
    TempDir userData;
    MemoryResourcePack pack;
    FakeApplication app;
    CAppConfig config;  // saves into the user-data folder when it goes, before the application
    CSoundEngine sound;

    // Without a driver set by the test, OpenAL Soft's null backend.
    TSoundWorld() {
        if (!std::getenv("ALSOFT_CONF")) ::setenv("ALSOFT_DRIVERS", "null", 1);
        InitRandomGenerator();
        app.resourcePack = &pack;
        app.userDataFolder = userData.Path();
        app.config = &config;
        app.soundEngine = &sound;
    }

    void Place(int32_t layer, CFakeScene& scene) { app.scenes[size_t(layer)] = &scene; }

    // Updates the sound manager until the condition holds, for at most five seconds.
    bool UpdateUntil(const std::function<bool()>& condition) {
        return WaitFor([&] {
            sound.Update();
            return condition();
        }, std::chrono::seconds(5));
    }

    bool IsTracked(const TSoundGroup& group, const std::string& code) const {
        const auto codes = sound.GetTrackedSounds().find(group);
        return codes != sound.GetTrackedSounds().end() && codes->second.count(code) != 0;
    }
    std::shared_ptr<SoundKit::CSound> Tracked(const TSoundGroup& group, const std::string& code) const {
        return IsTracked(group, code) ? sound.GetTrackedSounds().at(group).at(code).sound : nullptr;
    }
};

// A scene folder's sound file with the records given as "Sound" elements.
inline std::string SoundFile(const std::string& records) {
    return "<?xml version=\"1.0\"?>\n<Scene>\n" + records + "</Scene>\n";
}

}  // namespace VE::Test
