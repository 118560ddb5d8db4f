#pragma once
// The game's application without a device over a base folder of loose scene files and an
// empty pack, with its script engine started: scenes are made by its own factory and placed
// on their layers as a scene change does, and input events are handed to its dispatch. The
// application starts the interpreter and finalises it: each case runs in a process of its own
// (support/OwnProcess.h), asked before the application is made.

#include "ApplicationLnfw3.h"
#include "packtool/PackWriter.h"
#include "platform/Console.h"
#include "resources/InputReceiver.h"
#include "scenery/BaseScene.h"
#include "scene_interfaces/IWidget.h"
#include "scriptapi/ScriptModules.h"
#include "support/KindTablesGuard.h"
#include "support/LogCapture.h"
#include "support/OwnProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace VE::Test {

class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetConsoleEnabled(false);
        setenv("XDG_DATA_HOME", home.File("share").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 1);
        // The sound manager plays to OpenAL Soft's null backend.
        setenv("ALSOFT_DRIVERS", "null", 1);
        base.Write("scripts/__init__.py", "");
        base.Write("scripts/pystartup.py", "import ve\nimport scenery\n");
        base.Write("data/resources.bin", "");
        PackTool::CPackWriter().WriteFile(base.File("data/resources.bin"));
        m_previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(base.Path());
    }
    void TearDown() override {
        application.reset();
        std::filesystem::current_path(m_previousDirectory);
    }

    // "data/locations/<name>": its description, widgets and further files (name, text).
    void WriteScene(const std::string& name, const std::string& uid, const std::string& type,
                    const std::string& widgets = "",
                    std::initializer_list<std::pair<const char*, std::string>> files = {}) const {
        const std::string folder = "data/locations/" + name + "/";
        base.Write(folder + "scene.xml", "<Scene uid=\"" + uid + "\" scenetype=\"" + type + "\"/>");
        base.Write(folder + "widgets.xml", "<Scene>" + widgets + "</Scene>");
        for (const auto& [file, text] : files) base.Write(folder + file, text);
    }
    void WriteModule(const std::string& module, const std::string& text) const {
        base.Write("scripts/" + module + ".py", text);
    }
    // Made, its folder and the scripts read.
    void Open() {
        application = std::make_unique<CApplicationLnfw3>("Test Title", "lnfw3", "VisualEngine", "");
        application->SetScriptModules(Scripting::GetBuiltinModules());
        ASSERT_TRUE(application->SetBaseDirectory(base.Path()));
    }
    // Changed to at once, as the next draw would, with its fade-in over; its widgets'
    // geometry built.
    CBaseScene& Show(EApplicationSceneLayer layer, const std::string& name) {
        application->DoChangeScene(int32_t(layer), name);
        application->GetCrossfade().SetState(nullptr);
        auto* scene = dynamic_cast<CBaseScene*>(application->GetScene(int32_t(layer)));
        EXPECT_NE(scene, nullptr) << name;
        for (const auto& [uid, widget] : scene->GetWidgetTree().GetIndex()) widget->UpdateMatrix();
        return *scene;
    }
    void Send(int32_t type, float x, float y) {
        AppInputEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        application->HandleInput(event);
    }
    // The pointer moves there, then presses the button.
    void Press(int32_t type, float x, float y) {
        Send(AppInputEvent::MOVE, x, y);
        Send(type, x, y);
    }
    std::vector<LogEntry> Log() const { return ReadLogEntries(home.File("share/VisualEngine/lnfw3/AppLog.html")); }

    TempDir home;
    TempDir base;
    const CKindTablesGuard kinds;  // the application adds the game's rows and the game layer's
    std::unique_ptr<CApplicationLnfw3> application;

private:
    std::filesystem::path m_previousDirectory;
};

}  // namespace VE::Test
