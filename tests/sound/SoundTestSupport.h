#pragma once
// The sound manager's world for tests: an application with a resource pack in memory, a
// configuration in a temporary folder, scenes placed on layers with clocks the test moves,
// and OpenAL Soft's null backend unless the test hears the output.

#include "interfaces/SceneLayer.h"
#include "core/Random.h"
#include "core/Scheduler.h"
#include "data/AppConfig.h"
#include "scene_interfaces/IScene.h"
#include "sound/SoundEngine.h"
#include "sound/kit/KitTestSupport.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryResourcePack.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "support/WaveOutput.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace VE::Test {

using L = EApplicationSceneLayer;

enum class ESceneClass { Game, Pocket, UI, Other };

class CFakeScene : public IScene {
public:
    CFakeScene(const std::string& guid, ESceneClass kind) : m_kind(kind) {
        uid = GuidT<GUID_SCENE>(ParseGuidWords(guid));
    }

    CScheduler& GetScheduler() override { return scheduler; }
    TWidgetList& GetWidgetList() override { return roots; }
    bool IsGameScene() const override { return m_kind == ESceneClass::Game; }
    bool IsPocketScene() const override { return m_kind == ESceneClass::Pocket; }
    bool IsUIScene() const override { return m_kind == ESceneClass::UI; }

    CScheduler scheduler;
    TWidgetList roots;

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
        PlaySilentlyUnlessHeard();
        InitRandomGenerator();
        app.resourcePack = &pack;
        app.userDataFolder = userData.Path();
        app.config = &config;
        app.soundEngine = &sound;
    }

    void Place(EApplicationSceneLayer layer, CFakeScene& scene) { app.scenes[size_t(layer)] = &scene; }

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

namespace VE::Test {

// A castle hall as the game scene on the bottom layer, with sound events of every kind, and
// two music tracks. Call Load after placing more scenes or changing the files.
struct THallWorld : TSoundWorld {
    static constexpr const char* kHallUid = "0a000000-0000-0000-0000-000000000001";
    CFakeScene hall{kHallUid, ESceneClass::Game};
    TSoundGroup hallGroup{ParseGuidWords(kHallUid)};

    THallWorld() {
        const auto record = [](const std::string& code, const std::string& more) {
            return "<Sound uid=\"" + std::string(kHallUid) + "\" code=\"" + code + "\" " + more + "/>\n";
        };
        pack.Add("data/locations/castle/hall/sounds.xml",
                 SoundFile(record("click", "file=\"short\" volume=\"0.8\"") +
                           record("wind", "file=\"short\" soundtype=\"ambient\" loop=\"true\" pause=\"3\"") +
                           record("hum", "file=\"long\" soundtype=\"ambient\" loop=\"true\" volume=\"0.5\"") +
                           record("late", "file=\"short\" delay=\"2\"") +
                           record("lower", "file=\"short\" musicfade_t=\"2\" musicfade_k=\"0.5\"") +
                           record("hush", "file=\"short\" musicfade_t=\"3\"") +
                           record("chant", "file=\"long\" soundtype=\"music\"") +
                           record("missing", "file=\"nowhere\"") + record("garbage", "file=\"garbage\"")));
        pack.Add("data/locations/castle/hall/sound/short.ogg", SoundFixture("tone_100ms.ogg"));
        pack.Add("data/locations/castle/hall/sound/long.ogg", SoundFixture("tone_2s.ogg"));
        pack.Add("data/locations/castle/hall/sound/garbage.ogg", "OggS but nothing more");
        pack.Add("data/music/theme.ogg", SoundFixture("tone_2s.ogg"));
        pack.Add("data/music/other.ogg", SoundFixture("tone_300ms.ogg"));
        Place(EApplicationSceneLayer::SCENE, hall);
    }

    // Start-up as the application does it.
    bool Start() {
        const bool enabled = sound.Init();
        sound.LoadSoundData();
        return enabled;
    }

    // Moves a scene's clock; its due calls run.
    static void Advance(CFakeScene& scene, uint64_t ms) { scene.scheduler.Advance(ms); }
};

}  // namespace VE::Test
