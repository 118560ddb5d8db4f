// The game's close-up frame: its pieces around the main picture, the close button on the
// frame's bottom, the script's notice, and close-ups that get no frame.

#include "PocketSceneLnfw3.h"
#include "game/scenes/PocketSceneSupport.h"
#include "support/RowName.h"

#include <map>

namespace VE::Test {
namespace {

using irr::core::vector2df;

// The picture covers x 100 to 700 and y 80 to 480. The positions expected below are worked out for
// this rectangle and for the texture sizes in AddFrameTextures, so a change to either calls for
// new numbers.
const std::string kMain = WidgetXml(50, "main", 100, 80, 600, 400, "rgba=\"255;255;255;255\"");
constexpr const char* kUpTexture = "ee029fa6-782f-4e25-817c-bf2bfeb51f2a";
constexpr const char* kDownTexture = "c6fbbf0b-59fb-4d51-9d25-c7cf4bf9d24a";
// The first entry has to stay the left piece's texture: MissingTexturesAreLoggedAndLeftOut adds it
// alone, by index, and expects "pct_frame_left".
constexpr const char* kOtherPieces[] = {
    "a192268c-67c6-4500-b107-7ab5ed4e29bf", "8aa360ac-fa26-43cf-b70c-92b66e80d71b",
    "630d7f4e-b7ff-4f69-beff-055a2b97878d", "865a247b-04ce-415a-8722-ecc04c0ad89b",
    "a8a3e713-2079-40b8-b1cb-4a2268adc3f7", "7e155762-d589-4606-beef-c22dbacde122",
    "d0640b25-970e-4f0e-b12c-ed1ffa1de0c4"};

class PocketFrameTest : public PocketSceneTest {
protected:
    // The shadow, the button (60 x 40), its branch (200 x 50), the upper and lower pieces
    // (700 x 40, 700 x 60) and the others (100 x 50).
    void AddFrameTextures() {
        AddTexture(CPocketScene::kShadowTexture, 1024, 768);
        AddTexture(CPocketScene::kCloseButtonTexture, 60, 40);
        AddTexture(CPocketSceneLnfw3::kBranchTexture, 200, 50);
        AddTexture(kUpTexture, 700, 40);
        AddTexture(kDownTexture, 700, 60);
        for (const char* texture : kOtherPieces) AddTexture(texture, 100, 50);
    }
    // Textures have to be added before this call, since the frame is built while the drawer opens
    // and a piece without its texture is left out. The extra text goes in as scene attributes,
    // such as pk_amorphous="true".
    CPocketSceneLnfw3& OpenFramed(const std::string& sceneExtra = "", const std::string& module = kDrawerModule) {
        WriteDrawer(kMain, sceneExtra, module);
        Room();
        return OpenDrawer<CPocketSceneLnfw3>();
    }
    vector2df PositionOf(const std::string& name) { return Widget(*pocket, name).GetPosition(); }
};

TEST_F(PocketFrameTest, PiecesStandAroundTheMainPictureAndTheButtonOnTheirBottom) {
    AddFrameTextures();
    CPocketSceneLnfw3& framed = OpenFramed();
    const std::map<std::string, vector2df> expected = {
        {"pct_frame_left", {100, 80}},       {"pct_frame_right", {680, 115}},    {"pct_frame_up", {53, 55}},
        {"pct_frame_bg_upper1", {63, 25}},   {"pct_frame_left_up", {-22, 53}},   {"pct_frame_right_up", {740, 55}},
        {"pct_frame_down", {145, 455}},      {"pct_frame_right_down", {828, 335}}, {"pct_frame_left_down", {66, 333}},
        {"close_btn", {370, 463}},           {"pct_frame_bg_branch1", {195, 448}}};
    // The map goes through the names alphabetically, so this loop checks places only; the drawing
    // order is checked by RootNames below.
    for (const auto& [name, position] : expected) EXPECT_EQ(PositionOf(name), position) << name;
    // The anchor is the middle of the picture's width, 100 + 600 / 2 = 400, and 5 above its bottom
    // edge, 80 + 400 - 5 = 475. The button's x of 370 is that 400 less half its width of 60.
    EXPECT_EQ(framed.GetFrameAnchor(), vector2df(400, 475));
    // Drawn in this order: the button and its branch over the frame.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg_shadow_pocket", "main", "pct_frame_left", "pct_frame_right",
                                                     "pct_frame_up", "pct_frame_bg_upper1", "pct_frame_left_up",
                                                     "pct_frame_right_up", "pct_frame_down", "pct_frame_right_down",
                                                     "pct_frame_left_down", "close_btn", "pct_frame_bg_branch1"}));
    CWidget& button = Widget(*pocket, "close_btn");
    EXPECT_TRUE(button.GetClickable());
    EXPECT_EQ(button.GetCursor(), "hand");
    EXPECT_FALSE(Widget(*pocket, "pct_frame_left").GetClickable());
    // The branch is narrower than its 200-wide texture: from x 195 it reaches 375, which is 5 past
    // the button's left edge at 370.
    EXPECT_EQ(Widget(*pocket, "pct_frame_bg_branch1").GetWidth(), 180.0f);
    EXPECT_EQ(Calls(*pocket), "['frame 100 80 600 400']");
}

TEST_F(PocketFrameTest, CloseButtonClosesThePocket) {
    AddFrameTextures();
    OpenFramed();
    // Time for the opening passes first, and the geometry is brought up to date, so that the press
    // meets the widgets where they then stand.
    AdvancePocket(500);
    UpdateGeometry(*pocket);
    const vector2df offset = pocket->GetSceneOffset();
    // Widget positions are in the scene's own coordinates, so the press adds the scene's offset to
    // the button's centre, 370 + 60 / 2 and 463 + 40 / 2.
    EXPECT_TRUE(Press(*pocket, 370 + 30 + offset.X, 463 + 20 + offset.Y));
    EXPECT_TRUE(pocket->IsClosing());
    // The press only starts the closing; the request to destroy the layer is looked for once more
    // time has passed, and there has to be exactly one.
    AdvancePocket(500);
    EXPECT_EQ(app.destroyRequests, std::vector<int32_t>{kPocketLayer});
}

TEST_F(PocketFrameTest, FreeFormPocketGetsNoFrameButtonOrNotice) {
    // With the textures at hand, the lack of a frame can come only from the scene's attribute.
    AddFrameTextures();
    OpenFramed("pk_amorphous=\"true\"");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg_shadow_pocket", "main"}));
    EXPECT_EQ(Calls(*pocket), "[]");
}

TEST_F(PocketFrameTest, NoFrameOverAListScene) {
    AddFrameTextures();
    WriteDrawer(kMain);
    // Hall takes the place of Room here, which is why OpenFramed is not used.
    Hall({ObjectXml(1, "coin")}, 1);
    OpenDrawer<CPocketSceneLnfw3>();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg_shadow_pocket", "main"}));
}

// A list scene's close-up gets no frame, free-form or not; a clickable widget of its own named
// "close_btn" closes it all the same.
TEST_F(PocketFrameTest, ItsOwnCloseButtonClosesAListScenesCloseUp) {
    AddFrameTextures();
    WriteDrawer(kMain + WidgetXml(60, "close_btn", 300, 400, 60, 40, "cli=\"true\" rgba=\"255;255;255;255\""));
    Hall({ObjectXml(1, "coin")}, 1);
    OpenDrawer<CPocketSceneLnfw3>();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg_shadow_pocket", "main", "close_btn"}));
    AdvancePocket(500);
    UpdateGeometry(*pocket);
    const vector2df offset = pocket->GetSceneOffset();
    // The centre of the scene's own button, 300 + 60 / 2 and 400 + 40 / 2, moved by the scene's
    // offset.
    EXPECT_TRUE(Press(*pocket, 330 + offset.X, 420 + offset.Y));
    EXPECT_TRUE(pocket->IsClosing());
}

TEST_F(PocketFrameTest, RaisingNoticeIsReportedAndTheOpeningGoesOn) {
    AddFrameTextures();
    OpenFramed("", "class CASTLE_DRAWER:\n    def __init__(self, layer):\n        pass\n"
                   "    def POCKET_FRAME_SET(self, position, size):\n        raise ValueError('frame')\n");
    EXPECT_NE(LogText().find("Script error in PocketScene.FrameSet"), std::string::npos);
    // The shadow at the back and an animator on the picture show that the steps of the opening
    // were still carried out after the exception.
    EXPECT_EQ(pocket->GetWidgetList().front()->id, "bg_shadow_pocket");
    EXPECT_GT(Widget(*pocket, "main").GetAnimatorCount(), 0u);
}

// Each missing piece is logged; pieces placed against a missing one are left out with it.
TEST_F(PocketFrameTest, MissingTexturesAreLoggedAndLeftOut) {
    AddTexture(CPocketScene::kShadowTexture, 1024, 768);
    AddTexture(kOtherPieces[0], 100, 50);
    OpenFramed();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"bg_shadow_pocket", "main", "pct_frame_left"}));
    for (const char* name : {"pct_frame_up", "pct_frame_down", "close_btn"})
        EXPECT_NE(LogText().find(std::string("Pocket widget ") + name + " left out"), std::string::npos) << name;
    // The script's notice gives the picture's rectangle, so it comes even when most of the frame
    // is left out.
    EXPECT_EQ(Calls(*pocket), "['frame 100 80 600 400']");
}

}  // namespace
}  // namespace VE::Test
