// The list scene around the game: the HUD list entries, the misclick count, the flight of a
// found object, the completion, the skip.

#include "HiddenSceneSupport.h"

using namespace VE;
using namespace VE::Test;
using irr::core::vector2df;

namespace {

constexpr uint64_t kListRefresh = 1200;

TEST_F(HiddenSceneTest, EntriesCountTitlesAndStrikeTheLastFound) {
    for (uint32_t n = 1; n <= 3; ++n) database.strings.SetString(ObjectUid(n), "TITLE", {"Gold coin", {}});
    const std::string lockedDrag =
        "type=\"drag\" keywidget=\"" + WidgetUidText(7) + "\" lockwidget=\"" + WidgetUidText(8) + "\"";
    Hall({ObjectXml(1, "coin"), ObjectXml(2, "coin"), ObjectXml(3, "coin"), ObjectXml(5, "chest", lockedDrag)}, 8);
    Advance(kListRefresh);
    // Entries in name order: chest, coin. The coins have a title, the chest none: its name.
    EXPECT_EQ(Entry(2).GetText(), "3x Gold coin");
    EXPECT_EQ(Entry(1).GetText(), "chest");
    EXPECT_TRUE(Highlighted(Entry(1)));
    EXPECT_TRUE(Dark(Entry(2)));
    EXPECT_EQ(Entry(2).GetAlpha(), 255);
    EXPECT_EQ(Entry(3).GetText(), "");

    app.time = 2000;
    PressObject(1);
    EXPECT_EQ(Entry(2).GetText(), "2x Gold coin");
    PressObject(2);
    EXPECT_EQ(Entry(2).GetText(), "Gold coin");
    EXPECT_EQ(Marker(2).GetAnimatorCount(), 0u);
    PressObject(3);
    EXPECT_EQ(Marker(2).GetAnimatorCount(), 1u);  // the strike runs over 500 ms
    EXPECT_EQ(Entry(2).GetAnimatorCount(), 1u);   // then the fade
    const uint8_t before = Entry(2).GetAlpha();
    Advance(250);
    EXPECT_NEAR(Marker(2).GetScaleX(), 0.5f, 0.01f);
    EXPECT_EQ(Entry(2).GetAlpha(), before);
    for (int i = 0; i < 4; ++i) Advance(250);
    EXPECT_NEAR(Marker(2).GetScaleX(), 1.0f, 0.01f);
    EXPECT_NEAR(Entry(2).GetAlphaF(), 0.7f, 0.01f);

    // Unlocking the chest makes its entry dark.
    hall->GetDragDropRules().front()->dropHook();
    EXPECT_TRUE(Dark(Entry(1)));

    // Leaving empties the list.
    hall->OnSceneUnLoad();
    EXPECT_EQ(Entry(1).GetText(), "");
    EXPECT_EQ(Marker(2).GetScaleX(), 0.0f);
    EXPECT_EQ(Marker(2).GetAnimatorCount(), 0u);
}

TEST_F(HiddenSceneTest, ChoiceFillsTheTwelvePlacesInNameOrder) {
    std::vector<std::string> rows;
    for (uint32_t n = 1; n <= 13; ++n) rows.push_back(ObjectXml(n, std::string(1, char('a' + n - 1)) + "name"));
    Hall(rows, 13);
    ASSERT_EQ(States().size(), 12u);  // thirteen names, twelve places
    Advance(kListRefresh);
    std::vector<std::string> shown;
    for (int i = 1; i <= 12; ++i) shown.push_back(Entry(i).GetText());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), ""), 0);
}

TEST_F(HiddenSceneTest, OnlyTwelveNamesAreListedAndAnUnlistedFindFliesToTheCorner) {
    std::vector<std::string> rows;
    for (uint32_t n = 1; n <= 13; ++n) {
        rows.push_back(ObjectXml(n, std::string(1, char('a' + n - 1)) + "name"));
        States().push_back({ObjectUid(n), false, true});  // a saved game of more names than places
    }
    Hall(rows, 13);
    Advance(kListRefresh);
    EXPECT_EQ(Entry(12).GetText(), "lname");
    app.time = 2000;
    PressObject(13);
    ASSERT_TRUE(State(13)->found);
    Advance(1750);
    EXPECT_NEAR(ObjectWidget(13).GetX() + 10, 535.0f, 0.01f);
    EXPECT_NEAR(ObjectWidget(13).GetY() + 10, 730.0f, 0.01f);
}

TEST_F(HiddenSceneTest, FoundObjectGrowsFliesToItsEntryTurnsAndFades) {
    Hall({ObjectXml(1, "coin"), ObjectXml(4, "lamp")}, 4);
    Advance(kListRefresh);
    ASSERT_EQ(Entry(2).GetText(), "lamp");
    app.time = 2000;
    PressObject(4);
    IWidget& lamp = ObjectWidget(4);
    EXPECT_EQ(lamp.GetAnimatorCount(), 5u);       // the path and four envelopes
    EXPECT_EQ(lamp.GetRenderAnimatorCount(), 1u);  // the "ItemFly" trail
    EXPECT_FALSE(lamp.GetClickable());
    EXPECT_EQ(lamp.GetPivot(), vector2df(10, 10));
    Advance(500);
    EXPECT_NEAR(lamp.GetScaleX(), 1.25f, 0.01f);
    Advance(1250);
    // At the end of the path the pivot stands on the middle of "hidden_2".
    EXPECT_NEAR(lamp.GetX() + 10, 240.0f, 0.01f);
    EXPECT_NEAR(lamp.GetY() + 10, 710.0f, 0.01f);
    EXPECT_NEAR(lamp.GetScaleX(), 0.3f, 0.01f);
    EXPECT_NEAR(lamp.GetRotation() * 57.295784f, 361.0f, 0.1f);
    Advance(250);
    EXPECT_EQ(lamp.GetAlpha(), 0);
}

struct MisclickRow {
    const char* name;
    EDifficulty difficulty;
    int32_t afterMiss, afterFind;
};

class MisclickCount : public HiddenSceneTest, public ::testing::WithParamInterface<MisclickRow> {};

TEST_P(MisclickCount, PressesCountOutsideNormalAndFindsPayBack) {
    saved.difficulty = GetParam().difficulty;
    Hall({ObjectXml(1, "coin"), ObjectXml(2, "lamp")}, 2);
    app.time = 1500;
    Press(*hall, 900, 600);
    Press(*hall, 900, 600);
    EXPECT_EQ(hall->GetMisclickCount(), GetParam().afterMiss);
    PressObject(1);
    EXPECT_EQ(hall->GetMisclickCount(), GetParam().afterFind);
}

INSTANTIATE_TEST_SUITE_P(Rows, MisclickCount,
                         ::testing::Values(MisclickRow{"Normal", EDifficulty::NORMAL, 0, 0},
                                           MisclickRow{"Challenge", EDifficulty::CHALLENGE, 2, 1},
                                           MisclickRow{"Extreme", EDifficulty::EXTREME, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HiddenSceneTest, CompletionFollowsTheLastFindAndComesAtOnceOnReturn) {
    Hall({ObjectXml(1, "coin"), ObjectXml(2, "lamp")}, 2);
    app.time = 2000;
    PressObject(1);
    PressObject(2);
    Advance(1749);
    EXPECT_FALSE(Completed());
    // Leaving before the call drops it; coming back finds everything found.
    Reload();
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(ObjectWidget(1).GetVisible());
    EXPECT_FALSE(ObjectWidget(2).GetVisible());
}

TEST_F(HiddenSceneTest, CompletionIsReportedWhenItsTimeComes) {
    Hall({ObjectXml(1, "coin")}, 1);
    app.time = 2000;
    PressObject(1);
    Advance(1749);
    EXPECT_FALSE(Completed());
    Advance(1);
    EXPECT_TRUE(Completed());
}

// A skip after a find and a second one before the completion is reported: what was found is
// counted down once, every entry is struck, and the completion is reported once.
TEST_F(HiddenSceneTest, SkipFindsWhatIsLeftOnceAndStrikesItsEntries) {
    Hall({ObjectXml(1, "coin"), ObjectXml(2, "coin"), ObjectXml(4, "lamp")}, 4);
    Advance(kListRefresh);
    app.time = 2000;
    PressObject(1);
    Advance(500);
    hall->PlayerClickSkip();
    hall->PlayerClickSkip();
    for (const auto& [name, entry] : hall->GetHiddenObjectGame()->GetEntries()) EXPECT_EQ(entry.count, 0) << name;
    Advance(500);
    EXPECT_NEAR(Marker(1).GetScaleX(), 1.0f, 0.01f);  // "coin"
    EXPECT_NEAR(Marker(2).GetScaleX(), 1.0f, 0.01f);  // "lamp"
    Advance(1250);
    EXPECT_TRUE(Completed());
    EXPECT_EQ(CompletionReports(), 1u);
}

// A completed scene says so once a visit: after its last find, or at its load when it comes
// back complete; a skip just after the last find and close-ups closing over it add nothing.
TEST_F(HiddenSceneTest, CompletionIsReportedOnceAVisit) {
    Hall({ObjectXml(1, "coin")}, 1);
    app.time = 2000;
    PressObject(1);
    Advance(300);
    hall->PlayerClickSkip();
    Advance(1750);
    ASSERT_EQ(CompletionReports(), 1u);
    hall->RestoreFoundObjects();
    hall->RestoreFoundObjects();
    EXPECT_EQ(CompletionReports(), 1u);
    for (size_t visit = 2; visit <= 3; ++visit) {
        Reload();
        EXPECT_EQ(CompletionReports(), visit);
        hall->RestoreFoundObjects();
        hall->PlayerClickSkip();
        Advance(1750);
        EXPECT_EQ(CompletionReports(), visit);
    }
}

// The last object found inside a close-up: its closing reports the scene, and the find's own
// report that follows says nothing more.
TEST_F(HiddenSceneTest, ACloseUpThatFindsTheLastObjectReportsOnce) {
    Hall({ObjectXml(1, "coin")}, 1);
    app.time = 2000;
    PressObject(1);
    hall->RestoreFoundObjects();
    EXPECT_EQ(CompletionReports(), 1u);
    Advance(1750);
    EXPECT_EQ(CompletionReports(), 1u);
}

TEST_F(HiddenSceneTest, SkipFindsEverythingLeftThenCallsTheScript) {
    const std::string locked = "type=\"click\" lockwidget=\"" + WidgetUidText(6) + "\"";
    Hall({ObjectXml(1, "coin"), ObjectXml(2, "lamp", ""), ObjectXml(5, "box", locked)}, 6);
    app.time = 2000;
    PressObject(1);
    hall->PlayerClickSkip();
    for (uint32_t n : {1u, 2u, 5u}) {
        EXPECT_TRUE(State(n)->found) << n;
        EXPECT_TRUE(State(n)->accessible) << n;
    }
    EXPECT_EQ(Calls(*hall), "['skip']");
    Advance(1750);
    EXPECT_TRUE(Completed());
    // Once completed, a skip is only the script's.
    hall->PlayerClickSkip();
    EXPECT_EQ(Calls(*hall), "['skip', 'skip']");
}

}  // namespace
