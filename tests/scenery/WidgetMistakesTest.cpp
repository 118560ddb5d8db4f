// An author's mistakes in a scene's widgets file: a picture no texture definition has, and a
// script text that cannot be made into its function or raises. Each is said once, as an error
// entry naming the widgets file and the widget, while the scene loads and plays as before.

#include "SceneTestSupport.h"

#include "interfaces/SceneLayer.h"
#include "platform/AsciiCase.h"
#include "support/RowName.h"

#include <algorithm>
#include <functional>

using namespace VE;
using namespace VE::Test;

namespace WidgetMistakeCases {
namespace {

constexpr const char* kLampUid = "00000000-0000-0000-0000-00000000a001";
constexpr const char* kMissingTexture = "7e000000-0000-0000-0000-000000000001";
constexpr const char* kLitTexture = "7e000000-0000-0000-0000-000000000002";

struct MistakeRow {
    const char* name;
    const char* lamp;  // the attributes of the widget after its uid
    const char* line;  // after "<widgets file>: "; null: the file is valid and nothing is said
    // What the player does with the loaded lamp, and what the lamp is after loading and that.
    std::function<void(CWidget& lamp)> play;
    std::function<void(CWidget& lamp)> expectAsBefore;
};

class WidgetMistakes : public SceneTest, public ::testing::WithParamInterface<MistakeRow> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The texture a valid widget names; no picture of it is made here.
        auto lit = std::make_shared<CTextureInfo>();
        lit->uid = StringToGuid<GUID_TEXTURE>(kLitTexture);
        database.textures.Set(lit->uid, lit);
    }
    std::string SceneName() const { return "authors/" + Platform::ToLowerAscii(GetParam().name); }
    std::string WidgetsFile() const { return "data/locations/" + SceneName() + "/widgets.xml"; }
};

TEST_P(WidgetMistakes, SaidOnceWhileTheSceneLoadsAndPlaysAsBefore) {
    const MistakeRow& row = GetParam();
    std::string module = Platform::ToUpperAscii(SceneName());
    std::replace(module.begin(), module.end(), '/', '_');
    WriteSceneInfo(SceneName(), kSceneUid);
    WriteSceneFile(SceneName(), "widgets.xml",
                   std::string("<Scene><Widget uid=\"") + kLampUid + "\" " + row.lamp + "/></Scene>");
    WriteModule(module, "class " + module + ":\n    def __init__(self, layer):\n        pass\n");
    Start();
    // The scene visited twice, the player doing the same on each visit.
    for (int visit = 0; visit < 2; ++visit) {
        CBaseScene& scene = MakeScene(SceneName(), int32_t(EApplicationSceneLayer::SCENE));
        scene.OnSceneLoad();
        auto* lamp = dynamic_cast<CWidget*>(scene.GetWidgetList().front());
        ASSERT_NE(lamp, nullptr);
        if (row.play) row.play(*lamp);
        row.expectAsBefore(*lamp);
    }
    std::vector<LogEntry> said;
    if (row.line) said.push_back({true, WidgetsFile() + ": " + row.line});
    EXPECT_EQ(log.EntriesBeginningWith(WidgetsFile()), said);
}

void Click(CWidget& lamp) { EXPECT_FALSE(lamp.OnClick()); }

INSTANTIATE_TEST_SUITE_P(
    Rows, WidgetMistakes,
    ::testing::Values(
        MistakeRow{"ImgNamesNoTexture", "id=\"lamp\" img=\"7e000000-0000-0000-0000-000000000001\"",
                   "Widget 'lamp' img 7e000000-0000-0000-0000-000000000001 names no texture: the widget shows no "
                   "picture",
                   nullptr,
                   [](CWidget& lamp) {
                       EXPECT_EQ(lamp.img, StringToGuid<GUID_TEXTURE>(kMissingTexture));
                       EXPECT_EQ(lamp.GetSprite(), nullptr);
                   }},
        MistakeRow{"RollimgNamesNoTexture", "id=\"lamp\" rollimg=\"7e000000-0000-0000-0000-000000000001\"",
                   "Widget 'lamp' rollimg 7e000000-0000-0000-0000-000000000001 names no scene texture: the widget "
                   "shows no roll-over picture",
                   nullptr,
                   [](CWidget& lamp) { EXPECT_EQ(lamp.rollimg, StringToGuid<GUID_TEXTURE>(kMissingTexture)); }},
        MistakeRow{"ClickTextRaises", "id=\"lamp\" cli=\"True\" s_click=\"raise RuntimeError('stuck')\"",
                   "Widget 'lamp': its s_click text raised the script error above "
                   "(WIDGETCLICK_0000000000000000000000000000a001)",
                   Click, [](CWidget& lamp) { EXPECT_TRUE(lamp.cli); }},
        MistakeRow{"EnterTextRaises", "id=\"lamp\" s_enter=\"undefined_name\"",
                   "Widget 'lamp': its s_enter text raised the script error above "
                   "(WIDGETENTER_0000000000000000000000000000a001)",
                   [](CWidget& lamp) { lamp.OnMouseEnter(); }, [](CWidget&) {}},
        MistakeRow{"ClickTextDoesNotCompile", "id=\"lamp\" s_click=\"return (\"",
                   "Widget 'lamp': its s_click text could not be made into "
                   "WIDGETCLICK_0000000000000000000000000000a001 (the script error above)",
                   Click, [](CWidget&) {}},
        MistakeRow{"UnnamedWidgetIsNamedByItsUid", "id=\"\" s_leave=\"return (\"",
                   "Widget '00000000-0000-0000-0000-00000000a001': its s_leave text could not be made into "
                   "WIDGETLEAVE_0000000000000000000000000000a001 (the script error above)",
                   nullptr, [](CWidget& lamp) { EXPECT_EQ(lamp.id, ""); }},
        MistakeRow{"ValidWidgetSaysNothing",
                   "id=\"lamp\" cli=\"True\" s_click=\"return True\" img=\"7e000000-0000-0000-0000-000000000002\" "
                   "rollimg=\"7e000000-0000-0000-0000-000000000002\"",
                   nullptr, [](CWidget& lamp) { EXPECT_TRUE(lamp.OnClick()); },
                   [](CWidget& lamp) {
                       ASSERT_NE(lamp.GetTextureInfo(), nullptr);
                       EXPECT_EQ(lamp.GetTextureInfo()->uid, StringToGuid<GUID_TEXTURE>(kLitTexture));
                   }}),
    RowName());

}  // namespace
}  // namespace WidgetMistakeCases
