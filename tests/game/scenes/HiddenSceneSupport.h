#pragma once
// A list hidden-object scene "castle/hall" on the SCENE layer over the HUD "ui/inv" on the UI
// layer (twelve list texts "hidden_1".. at (100 i, 700), 80 x 20, their markers, the record
// scenes' counter and inventory bar, an "ItemFly" particle group), a saved game the test owns, and objects written as "hiddens.xml" rows:
// object n has the uid n-0-0-0-1 and the widget n, a 20 x 20 square at ((n % 30) 30, 100 + (n / 30) 30).

#include "core/Random.h"
#include "game/scenes/HiddenScene.h"
#include "game/scenes/HudLookup.h"
#include "game/progress/SavedGame.h"
#include "game/hud/UIScene.h"
#include "scenery/SceneInputSupport.h"
#include "scenery/TextWidget.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace VE::Test {

constexpr int32_t kSceneLayer = int32_t(EApplicationSceneLayer::SCENE);
constexpr int32_t kUiLayer = int32_t(EApplicationSceneLayer::UI);
const GuidT<GUID_SCENE> kHallGuid = StringToGuid<GUID_SCENE>(kSceneUid);
const GuidT<GUID_SCENE> kHudGuid = StringToGuid<GUID_SCENE>("5c000000-0000-0000-0000-0000000000ff");

inline std::string ObjectUidText(uint32_t n) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-0000-0000-000000000001", n);
    return text;
}
inline THiddenObjectGuid ObjectUid(uint32_t n) { return StringToGuid<GUID_HIDDENOBJECT>(ObjectUidText(n)); }
inline float ObjectX(uint32_t n) { return float(n % 30) * 30.0f; }
inline float ObjectY(uint32_t n) { return 100.0f + float(n / 30) * 30.0f; }

// One "Object" row; `extra` adds attributes.
inline std::string ObjectXml(uint32_t n, const std::string& name, const std::string& extra = "accessible=\"True\"") {
    return "<Object uid=\"" + ObjectUidText(n) + "\" w_uid=\"" + WidgetUidText(n) + "\" _name=\"" + name + "\" " +
           extra + "/>";
}

// The two colours of a list entry: dark for what can be found now, highlighted (orange with
// a shade) for what needs something first.
inline bool Dark(const CTextWidget& text) {
    const TColor_t c = text.GetColor();
    return c.red == 0 && c.green == 0 && c.blue == 0 && !text.GetShade();
}
inline bool Highlighted(const CTextWidget& text) {
    const TColor_t c = text.GetColor();
    return c.red == 255 && c.green == 75 && c.blue == 0 && text.GetShade();
}

const std::string kHallModule = R"(calls = []
class CASTLE_HALL:
    def __init__(self, layer):
        pass
    def BUTTON_SKIP(self):
        calls.append('skip')
    def BUTTON_HINT(self, point, second):
        calls.append('hint %g %g %g %g' % (point.x, point.y, second.x, second.y))
)";

class HiddenSceneTest : public SceneInputTest {
protected:
    void SetUp() override {
        SceneInputTest::SetUp();
        saved.difficulty = EDifficulty::CHALLENGE;
        app.savedGame = &saved;
        InitRandomGenerator();
    }
    void TearDown() override {
        app.savedGame = nullptr;
        SceneInputTest::TearDown();
    }

    // The HUD and the hall with widgets 1..widgetCount (and any more given) and the rows.
    // A test that wrote its own "scene.xml" keeps it (writeInfo false).
    CHiddenScene& Hall(const std::vector<std::string>& rows, uint32_t widgetCount, const std::string& moreWidgets = "",
                       bool withHiddens = true, bool writeInfo = true) {
        WriteHall(rows, widgetCount, moreWidgets, withHiddens, writeInfo);
        return Reload();
    }
    // Hall's files, the scripts started and the HUD loaded; the hall itself is not loaded.
    void WriteHall(const std::vector<std::string>& rows, uint32_t widgetCount, const std::string& moreWidgets = "",
                   bool withHiddens = true, bool writeInfo = true) {
        WriteHud();
        std::string widgets;
        for (uint32_t n = 1; n <= widgetCount; ++n) widgets += WidgetXml(n, "w" + std::to_string(n), ObjectX(n), ObjectY(n), 20, 20);
        if (writeInfo) WriteSceneInfo("castle/hall", kSceneUid, "ho");
        WriteSceneFile("castle/hall", "widgets.xml", "<Scene>" + widgets + moreWidgets + "</Scene>");
        std::string hiddens;
        for (const std::string& row : rows) hiddens += row;
        if (withHiddens) WriteSceneFile("castle/hall", "hiddens.xml", "<Scene>" + hiddens + "</Scene>");
        WriteModule("CASTLE_HALL", kHallModule);
        Start();
        ReadSceneList();
        LoadHud();
    }
    // The HUD folder: the list, the record scenes' counter "pair_ho_msg" (400, 650) and the
    // inventory bar "Inventory" (400, 700) 200 x 60, the "ItemFly" particles.
    void WriteHud() const {
        std::string hud;
        for (int i = 1; i <= 12; ++i) {
            hud += WidgetXml(uint32_t(1000 + i), "hidden_" + std::to_string(i), 100.0f * float(i), 700, 80, 20,
                             "subclass=\"text\"");
            hud += WidgetXml(uint32_t(2000 + i), "marker_" + std::to_string(i), 100.0f * float(i), 700, 80, 20, "");
        }
        hud += WidgetXml(3001, "pair_ho_msg", 400, 650, 200, 30, "subclass=\"text\"");
        hud += WidgetXml(3002, "Inventory", 400, 700, 200, 60, "");
        WriteSceneInfo("ui/inv", GuidToString(kHudGuid));
        WriteSceneFile("ui/inv", "widgets.xml", "<Scene>" + hud + "</Scene>");
        WriteSceneFile("ui/inv", "particles/particles.xml",
                       "<System><Group name=\"ItemFly\" capacity=\"10\"><Model name=\"m\" enableFlag=\"31\"/>"
                       "<Emitter name=\"e\" emitterType=\"straight\" flow=\"10\" tank=\"-1\"/>"
                       "<Zone name=\"e\" position=\"0;0;0\"/></Group></System>");
        WriteModule("UI_INV", "class UI_INV:\n    def __init__(self, layer):\n        pass\n");
    }
    void LoadHud() {
        hudScene = &LoadScene<CUIScene>("ui/inv", kUiLayer);
        for (int i = 1; i <= 12; ++i) Marker(i).SetScaleX(0.0f);  // no entry struck yet
    }
    // The hall made and loaded again (the HUD stays), as coming back to it does.
    CHiddenScene& Reload() {
        if (hall) hall->OnSceneUnLoad();
        hall = &LoadScene<CHiddenScene>("castle/hall", kSceneLayer);
        return *hall;
    }

    std::list<CHiddenObjectIngame>& States() { return saved.hiddenObjectStates[kHallGuid]; }
    CHiddenObjectIngame* State(uint32_t n) {
        for (CHiddenObjectIngame& state : States())
            if (state.uid == ObjectUid(n)) return &state;
        return nullptr;
    }
    CTextWidget& Entry(int i) { return *FindTextWidget(hudScene, "hidden_" + std::to_string(i)); }
    IWidget& Marker(int i) { return Widget(*hudScene, "marker_" + std::to_string(i)); }
    IWidget& ObjectWidget(uint32_t n) { return *hall->FindWidget(WidgetUid(n)); }
    static GuidT<GUID_WIDGET> WidgetUid(uint32_t n) { return StringToGuid<GUID_WIDGET>(WidgetUidText(n)); }
    // A press in the middle of object n's widget.
    bool PressObject(uint32_t n) { return Press(*hall, ObjectX(n) + 10, ObjectY(n) + 10); }
    // The clocks of the hall and the HUD moved on and every widget's animators run to them.
    void Advance(uint64_t elapsed) {
        for (CBaseScene* scene : {static_cast<CBaseScene*>(hall), hudScene}) {
            scene->Update(elapsed);
            for (const auto& [uid, widget] : scene->GetWidgetTree().GetIndex())
                widget->UpdateAnimators(scene->GetTime());
        }
    }
    bool Completed() const { return saved.questState.IsSceneCompleted(kHallGuid); }
    // How often the quest log heard of a completed scene.
    size_t CompletionReports() const {
        GetQuestLog().EndLine();
        const std::vector<LogEntry> lines = ReadLogEntries(log.Folder().File("QuestLog.html"));
        return size_t(std::count_if(lines.begin(), lines.end(), [](const LogEntry& line) {
            return line.text.rfind("Scene/Minigame completed: ", 0) == 0;
        }));
    }

    CSavedGame saved;
    CBaseScene* hudScene = nullptr;
    CHiddenScene* hall = nullptr;
};

}  // namespace VE::Test
