#pragma once
// A close-up "castle/drawer" (scene type pocket) over the list scene "castle/hall" or over a
// game scene "castle/room", the HUD with its "inventory_label" at y 668 and "upper_tooltip",
// and the pocket textures in the texture storage. The drawer's module records its handler
// calls in "calls".

#include "game/scenes/PocketScene.h"
#include "game/scenes/HiddenSceneSupport.h"

#include <string>
#include <vector>

namespace VE::Test {

constexpr int32_t kPocketLayer = int32_t(EApplicationSceneLayer::POCKET);
constexpr int32_t kSubpocketLayer = int32_t(EApplicationSceneLayer::SUBPOCKET);
constexpr const char* kDrawerUid = "5c000000-0000-0000-0000-000000000002";
constexpr const char* kRoomUid = "5c000000-0000-0000-0000-000000000003";
const GuidT<GUID_SCENE> kDrawerGuid = StringToGuid<GUID_SCENE>(kDrawerUid);

const std::string kDrawerModule = R"(calls = []
class CASTLE_DRAWER:
    def __init__(self, layer):
        pass
    def CLOSE_POCKET(self):
        calls.append('close')
    def BUTTON_HINT(self, point, second):
        calls.append('hint %g %g %g %g' % (point.x, point.y, second.x, second.y))
    def POCKET_FRAME_SET(self, position, size):
        calls.append('frame %g %g %g %g' % (position.x, position.y, size.x, size.y))
)";

class PocketSceneTest : public HiddenSceneTest {
protected:
    // A texture definition of that size in the storage (no picture: the tests draw nothing).
    void AddTexture(const std::string& uid, int32_t width, int32_t height) {
        auto texture = std::make_shared<CTextureInfo>();
        texture->uid = StringToGuid<GUID_TEXTURE>(uid);
        texture->rawsz = {width, height};
        database.textures.Set(texture->uid, texture);
    }
    // The HUD of the hall with the label and the upper tooltip.
    std::string HudExtras(bool label = true) const {
        return (label ? WidgetXml(3001, "inventory_label", 400, 668, 200, 30, "") : std::string()) +
               WidgetXml(3002, "upper_tooltip", 200, 20, 600, 40, "subclass=\"text\"");
    }
    // The drawer's files: its widgets, its "scene.xml" with more attributes, its module.
    void WriteDrawer(const std::string& widgets, const std::string& sceneExtra = "",
                     const std::string& module = kDrawerModule) {
        WriteSceneFile("castle/drawer", "scene.xml",
                       std::string("<Scene uid=\"") + kDrawerUid + "\" scenetype=\"pocket\" " + sceneExtra + "/>");
        WriteSceneFile("castle/drawer", "widgets.xml", "<Scene>" + widgets + "</Scene>");
        WriteModule("CASTLE_DRAWER", module);
    }
    // A game scene "castle/room" on SCENE and the HUD (of that class), with the scripts started.
    template <class THud = CBaseScene>
    void Room(bool label = true) {
        WriteSceneInfo("ui/inv", "5c000000-0000-0000-0000-0000000000ff");
        WriteSceneFile("ui/inv", "widgets.xml", "<Scene>" + HudExtras(label) + "</Scene>");
        WriteModule("UI_INV", "class UI_INV:\n    def __init__(self, layer):\n        pass\n");
        WriteSceneInfo("castle/room", kRoomUid);
        WriteSceneFile("castle/room", "widgets.xml", "<Scene>" + WidgetXml(900, "wall", 0, 0, 1024, 768) + "</Scene>");
        WriteModule("CASTLE_ROOM", "class CASTLE_ROOM:\n    def __init__(self, layer):\n        pass\n");
        Start();
        ReadSceneList();
        hudScene = &LoadScene<THud>("ui/inv", kUiLayer);
        LoadScene<CBaseGameScene>("castle/room", kSceneLayer);
    }
    template <class TPocket = CPocketScene>
    TPocket& OpenDrawer(int32_t layer = kPocketLayer) {
        pocket = &LoadScene<TPocket>("castle/drawer", layer);
        return static_cast<TPocket&>(*pocket);
    }
    // The drawer with one opaque 200 x 100 widget "content" at (100, 50), and its shadow,
    // opened over the room and run to the end of its opening.
    void OpenWithShadow() {
        AddTexture(CPocketScene::kShadowTexture, 1024, 768);
        WriteDrawer(WidgetXml(50, "content", 100, 50, 200, 100, "cli=\"true\" rgba=\"255;255;255;255\""));
        Room();
        OpenDrawer();
        AdvancePocket(500);
        UpdateGeometry(*pocket);
    }
    // The drawer's clock moved on and its widgets' animators run to it.
    void AdvancePocket(uint64_t elapsed) {
        pocket->Update(elapsed);
        for (const auto& [uid, widget] : pocket->GetWidgetTree().GetIndex()) widget->UpdateAnimators(pocket->GetTime());
    }
    std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (IWidget* root : pocket->GetWidgetList()) names.push_back(root->id);
        return names;
    }

    CPocketScene* pocket = nullptr;
};

}  // namespace VE::Test
