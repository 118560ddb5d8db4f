#pragma once
// Applications for tests, without a device unless a test makes one: the user-data folder and
// the runtime folder in a temporary folder, the desktop's settings given by the test, and
// scenes that record their updates and renders.

#include "app/Application.h"
#include "platform/Console.h"
#include "scene_interfaces/IScene.h"
#include "support/KindTablesGuard.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VE::Test {

// Records "<id> update <step>" and "<id> render" in a list shared by the scenes of a test.
class RecordingScene : public IScene {
public:
    RecordingScene(std::string id, std::vector<std::string>& calls) : m_id(std::move(id)), m_calls(calls) {}
    const std::string& GetId() const override { return m_id; }
    bool Update(uint64_t step) override {
        m_calls.push_back(m_id + " update " + std::to_string(step));
        return updateAnswer;
    }
    bool IsPaused() const override { return paused; }
    void Render() override {
        m_calls.push_back(m_id + " render");
        if (draw) draw();
    }

    bool updateAnswer = true;
    bool paused = false;
    std::function<void()> draw;

private:
    std::string m_id;
    std::vector<std::string>& m_calls;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetConsoleEnabled(false);
        setenv("XDG_DATA_HOME", home.File("share").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 1);
        // The sound manager plays to OpenAL Soft's null backend.
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    void TearDown() override { Platform::SetConsoleEnabled(false); }

    std::string UserFolder() const { return home.File("share/VisualEngine/lnfw3"); }
    // The configuration file the next application loads.
    void WriteConfig(const std::string& attributes) const {
        home.Write("share/VisualEngine/lnfw3/lnfw3.ini", "<Config conf_version=\"9\" " + attributes + " />\n");
    }
    std::string ConfigText() const { return ReadFileBytes(UserFolder() + "/lnfw3.ini"); }

    std::unique_ptr<CApplication> Make(const std::string& arguments = "") {
        auto application = std::make_unique<CApplication>("Test Title", "lnfw3", "VisualEngine", arguments);
        application->SetDisplaySource([this] { return display; });
        return application;
    }
    // A new application with the configuration's options, past the steps of Init before the
    // device.
    std::unique_ptr<CApplication> Prepared(const std::string& configuration) {
        WriteConfig(configuration);
        std::unique_ptr<CApplication> application = Make();
        application->PrepareInit(1024, 768, 1024, 768);
        return application;
    }
    std::shared_ptr<RecordingScene> Place(CApplication& application, EApplicationSceneLayer layer,
                                          const std::string& id) {
        auto scene = std::make_shared<RecordingScene>(id, calls);
        application.GetLayers().Set(layer, scene);
        return scene;
    }

    std::vector<LogEntry> Log() const { return ReadLogEntries(UserFolder() + "/AppLog.html"); }
    bool Logged(const LogEntry& entry) const {
        const std::vector<LogEntry> log = Log();
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    size_t CountLogged(const std::string& text) const {
        const std::vector<LogEntry> log = Log();
        return size_t(std::count_if(log.begin(), log.end(), [&](const LogEntry& entry) { return entry.text == text; }));
    }

    Platform::TDisplaySettings display{true, 1280, 1024, false, 96};
    std::vector<std::string> calls;
    TempDir home;
    const CKindTablesGuard kinds;  // each application adds the game folder's rows
};

}  // namespace VE::Test
