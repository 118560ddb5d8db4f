#include "SceneInputSupport.h"

#include "scenery/BaseGameScene.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;

namespace {

const char* const kHall = "5c000000-0000-0000-0000-000000000001";
const char* const kYard = "5c000000-0000-0000-0000-000000000002";

struct TArrowCase {
    const char* name;
    float x, y;
    const char* cursor;
};

class ExitArrows : public SceneInputTest, public ::testing::WithParamInterface<TArrowCase> {};

TEST_P(ExitArrows, ByFifthsAndSeventhsOfTheScreen) {
    WriteSceneInfo("castle/hall", kHall);
    WriteModule("CASTLE_HALL", "class CASTLE_HALL:\n    def __init__(self, layer):\n        pass\n");
    Start();
    ReadSceneList();
    EXPECT_EQ(LoadScene<CBaseGameScene>("castle/hall", kScene).GetArrowCursor({GetParam().x, GetParam().y}),
              GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitArrows,
                         ::testing::Values(TArrowCase{"UpperLeft", 100, 100, "arrow_ul"},
                                           TArrowCase{"Left", 100, 400, "arrow_l"},
                                           TArrowCase{"LowerLeft", 100, 500, "arrow_dl"},
                                           TArrowCase{"Right", 700, 400, "arrow_r"},
                                           TArrowCase{"UpperRight", 700, 328, "arrow_ur"},
                                           TArrowCase{"LowerRight", 700, 439, "arrow_dr"},
                                           TArrowCase{"MiddleLow", 512, 600, "arrow_d"},
                                           TArrowCase{"MiddleHigh", 512, 575, "arrow_u"},
                                           TArrowCase{"LeftEdgeOfTheMiddle", 409, 300, "arrow_u"},
                                           TArrowCase{"RightEdgeOfTheMiddle", 614, 500, "arrow_u"}),
                         [](const auto& info) { return std::string(info.param.name); });

class GameSceneCursors : public SceneInputTest {
protected:
    // The hall's exit to the yard, the yard's way back, and a second link into the hall whose
    // widget keeps its place.
    void SetUp() override {
        SceneInputTest::SetUp();
        base.Write("data/locations/castle/navigation.xml",
                   std::string("<StorylineGraph><Edges>") + "<Edge startuid=\"" + kHall + "\" startw=\"" +
                       WidgetUidText(1) + "\" enduid=\"" + kYard + "\" endw=\"" + WidgetUidText(2) + "\"/>" +
                       "<Edge startuid=\"" + kYard + "\" startw=\"" + WidgetUidText(9) + "\" enduid=\"" + kHall +
                       "\" endw=\"" + WidgetUidText(3) + "\" autoresize=\"false\"/></Edges></StorylineGraph>");
        WriteSceneInfo("castle/yard", kYard);
        for (const char* module : {"CASTLE_HALL", "CASTLE_YARD"})
            WriteModule(module, std::string("class ") + module + ":\n    def __init__(self, layer):\n        pass\n");
        Start();
    }
    CBaseGameScene& Hall(const char* type, const std::string& widgets) {
        WriteSceneInfo("castle/hall", kHall, type);
        WriteSceneFile("castle/hall", "widgets.xml", "<Scene>" + widgets + "</Scene>");
        ReadSceneList();
        return LoadScene<CBaseGameScene>("castle/hall", kScene);
    }
};

}  // namespace

TEST_F(GameSceneCursors, ClosedExitShowsTheRefusalOverItsOwnCursor) {
    CBaseGameScene& hall = Hall("none", WidgetXml(1, "to_yard", 900, 100, 50, 50, "cli=\"true\" cursor=\"hand\""));
    EXPECT_EQ(Widget(hall, "to_yard").GetCursor(), "-");
    EXPECT_EQ(Widget(hall, "to_yard").cursor, "hand");
}

TEST_F(GameSceneCursors, WayBackBecomesAStripAlongTheBottomByTheSceneKind) {
    WriteSceneFile("castle/yard", "widgets.xml",
                   "<Scene>" + WidgetXml(2, "back", 10, 10, 20, 20, "cli=\"false\"") + "</Scene>");
    WriteSceneInfo("castle/yard", kYard, "ho");
    ReadSceneList();
    CBaseGameScene& ho = LoadScene<CBaseGameScene>("castle/yard", kScene);
    EXPECT_EQ(Widget(ho, "back").GetPosition(), irr::core::vector2df(210, 674));
    EXPECT_EQ(Widget(ho, "back").GetSizeRef(), irr::core::vector2df(656, 93));
    EXPECT_EQ(Widget(ho, "back").cursor, "arrow_d");

    WriteSceneInfo("castle/yard", kYard, "none");
    ReadSceneList();
    CBaseGameScene& plain = LoadScene<CBaseGameScene>("castle/yard", kScene);
    EXPECT_EQ(Widget(plain, "back").GetPosition(), irr::core::vector2df(242, 641));
    EXPECT_EQ(Widget(plain, "back").GetSizeRef(), irr::core::vector2df(590, 31));
}

TEST_F(GameSceneCursors, WayBackWithACursorOrWithoutAutoresizeKeepsItsPlace) {
    CBaseGameScene& hall = Hall("none", WidgetXml(3, "kept", 100, 100, 20, 20, "cli=\"false\""));
    EXPECT_EQ(Widget(hall, "kept").GetPosition(), irr::core::vector2df(100, 100));
    EXPECT_EQ(Widget(hall, "kept").cursor, "arrow_ul");

    WriteSceneFile("castle/yard", "widgets.xml",
                   "<Scene>" + WidgetXml(2, "back", 10, 10, 20, 20, "cli=\"false\" cursor=\"hand\"") + "</Scene>");
    CBaseGameScene& yard = LoadScene<CBaseGameScene>("castle/yard", kScene);
    EXPECT_EQ(Widget(yard, "back").GetPosition(), irr::core::vector2df(10, 10));
    EXPECT_EQ(Widget(yard, "back").cursor, "hand");
}

TEST_F(GameSceneCursors, WidgetsWithATooltipZoom) {
    database.strings.SetString(StringToGuid<GUID_WIDGET>(WidgetUidText(5)), "TOOLTIP", {"A rusty lock"});
    database.strings.SetString(StringToGuid<GUID_WIDGET>(WidgetUidText(6)), "TOOLTIP", {""});
    CBaseGameScene& hall = Hall("none", WidgetXml(5, "lock", 0, 0, 10, 10) + WidgetXml(6, "wall", 0, 0, 10, 10) +
                                            WidgetXml(7, "door", 0, 0, 10, 10, "cursor=\"hand\""));
    database.strings.SetString(StringToGuid<GUID_WIDGET>(WidgetUidText(7)), "TOOLTIP", {"A door"});
    hall.SetupCursors();
    EXPECT_EQ(Widget(hall, "lock").cursor, "zoom");
    EXPECT_EQ(Widget(hall, "wall").cursor, "");
    EXPECT_EQ(Widget(hall, "door").cursor, "hand");
}

TEST_F(GameSceneCursors, CursorsAreRefreshedEveryHalfSecondOfSceneTime) {
    CBaseGameScene& hall = Hall("none", WidgetXml(1, "to_yard", 900, 100, 50, 50));
    CWidget& exit = Widget(hall, "to_yard");
    exit.SetCursorOverride("");
    hall.Update(100);  // the first update refreshes
    EXPECT_EQ(exit.GetCursor(), "-");
    exit.SetCursorOverride("");
    hall.Update(499);
    EXPECT_EQ(exit.GetCursor(), "");
    hall.Update(1);
    EXPECT_EQ(exit.GetCursor(), "-");
}
