#pragma once
// Scenes that take input: scene folders written with widgets at given places, scenes made,
// placed on their layer and loaded as the application does it, and presses, releases and
// moves handed to them at a position that is also the application's mouse position.

#include "SceneTestSupport.h"

#include "resources/InputReceiver.h"
#include "support/LayerNumbers.h"

#include <cctype>
#include <string>
#include <vector>

namespace VE::Test {

// The uid text of the tests' widget number n.
inline std::string WidgetUidText(uint32_t n) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-0000-0000-000000000000", n);
    return text;
}

// A storyline edge from the widget n of one scene to the widget m of another.
inline std::string EdgeXml(const std::string& id, const char* start, uint32_t n, const char* end, uint32_t m) {
    return "<Edge id=\"" + id + "\" startuid=\"" + start + "\" startw=\"" + WidgetUidText(n) + "\" enduid=\"" + end +
           "\" endw=\"" + WidgetUidText(m) + "\"/>";
}

// A widget element at (x, y) of size w x h, clickable unless said otherwise.
inline std::string WidgetXml(uint32_t n, const std::string& id, float x, float y, float w, float h,
                             const std::string& extra = "cli=\"true\"", const std::string& children = "") {
    return "<Widget uid=\"" + WidgetUidText(n) + "\" id=\"" + id + "\" xy=\"" + std::to_string(x) + ";" +
           std::to_string(y) + "\" size=\"" + std::to_string(w) + ";" + std::to_string(h) + "\" " + extra + ">" +
           children + "</Widget>";
}

// A HUD that records what the others ask of it.
class FakeHud : public CBaseScene {
public:
    FakeHud() : CBaseScene("ui/none", kUi) {}
    bool IsUIScene() const override { return true; }
    void StartSkipCharging() override { ++charges; }
    void ShowTooltip(const std::string& name, bool autoWidth, bool autoHeight, const std::string& text) override {
        shown.push_back(name + (autoWidth ? " w" : " -") + (autoHeight ? "h " : "- ") + text);
    }
    void HideTooltip(const std::string& name, uint64_t delay) override {
        hidden.push_back(name + " " + std::to_string(delay));
    }
    int charges = 0;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

class SceneInputTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        app.scenes = {};
    }
    void TearDown() override {
        app.scenes = {};
        SceneTest::TearDown();
    }

    // A scene folder with its "scene.xml" (uid, type text), its widgets and its module, whose
    // text names the class "{0}": castle/hall has the class CASTLE_HALL.
    void WriteScene(const std::string& name, const std::string& uid, const std::string& type,
                    const std::string& widgets, std::string moduleText) const {
        WriteSceneInfo(name, uid, type);
        WriteSceneFile(name, "widgets.xml", "<Scene>" + widgets + "</Scene>");
        std::string module = name;
        module.replace(module.find('/'), 1, "_");
        for (char& c : module) c = char(std::toupper(static_cast<unsigned char>(c)));
        for (size_t at = moduleText.find("{0}"); at != std::string::npos; at = moduleText.find("{0}", at))
            moduleText.replace(at, 3, module);
        WriteModule(module, moduleText);
    }
    // The scene list of what is written so far.
    void ReadSceneList() { database.sceneList.Load(TPathTemplate()); }

    // Made, stored on its layer and loaded; its widgets' geometry built as drawing would.
    template <class TScene = CBaseScene>
    TScene& LoadScene(const std::string& name, int32_t layer) {
        auto scene = std::make_shared<TScene>(name, layer);
        scenes.push_back(scene);
        app.scenes[size_t(layer)] = scene.get();
        scene->OnSceneLoad();
        UpdateGeometry(*scene);
        return *scene;
    }
    static void UpdateGeometry(CBaseScene& scene) {
        for (const auto& [uid, widget] : scene.GetWidgetTree().GetIndex()) widget->UpdateMatrix();
    }

    bool Send(IScene& scene, int32_t type, float x, float y) {
        if (type == AppInputEvent::MOVE || type == AppInputEvent::LEFT_DOWN || type == AppInputEvent::RIGHT_DOWN)
            app.mousePos.set(x, y);
        AppInputEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        return scene.HandleInput(event);
    }
    bool Press(IScene& scene, float x, float y) { return Send(scene, AppInputEvent::LEFT_DOWN, x, y); }

    // The module's list "calls" as text.
    static std::string Calls(const CBaseScene& scene) {
        namespace bp = boost::python;
        return bp::extract<std::string>(bp::str(scene.GetScriptModule().attr("calls")))();
    }
    static CWidget& Widget(CBaseScene& scene, const std::string& id) { return *scene.FindWidgetByName(id); }
};

}  // namespace VE::Test
