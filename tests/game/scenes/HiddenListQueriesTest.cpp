// What scripts ask the list scene about its list: the first entry that waits for an action,
// the key and the lock of the first drag object still locked, and how many objects of the
// listed names are found.

#include "HiddenSceneSupport.h"
#include "support/RowName.h"

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;

namespace {

const std::string kPocketUid = "5c000000-0000-0000-0000-0000000000c0";

// Objects 1 apple, 6 and 7 coin (plain); 2 bell and 5 anvil (drag: keys 20 and 24, locks 21
// and 25); 3 candle (pocket: lock 22, its close-up kPocketUid); 4 drum (click: lock 23).
std::vector<std::string> ListObjects() {
    const auto drag = [](uint32_t key, uint32_t lock) {
        return "type=\"drag\" keywidget=\"" + WidgetUidText(key) + "\" lockwidget=\"" + WidgetUidText(lock) + "\"";
    };
    return {ObjectXml(1, "apple"),
            ObjectXml(2, "bell", drag(20, 21)),
            ObjectXml(3, "candle", "type=\"pocket\" lockwidget=\"" + WidgetUidText(22) + "\" pocketscene=\"" + kPocketUid + "\""),
            ObjectXml(4, "drum", "type=\"click\" lockwidget=\"" + WidgetUidText(23) + "\""),
            ObjectXml(5, "anvil", drag(24, 25)),
            ObjectXml(6, "coin"),
            ObjectXml(7, "coin")};
}

class HiddenListQueries : public HiddenSceneTest {
protected:
    // The four queries of the scene the statement gives, as (first entry, key, lock, count);
    // "-" for none.
    std::string Queries(const std::string& scene = "ve.GetHiddenScene()") {
        bp::dict names;
        const std::string text = "import ve, scenery\nscene = " + scene +
                                 "\ndef name(widget):\n    return '-' if widget is None else widget.GetId()\n"
                                 "result = '%s %s %s %d' % (name(scenery.CHiddenScene.GetFirstComplexHO(scene)), "
                                 "name(scenery.CHiddenScene.GetFirstComplexHOKeyWidget(scene)), "
                                 "name(scenery.CHiddenScene.GetFirstComplexHOLockWidget(scene)), "
                                 "scenery.CHiddenScene.GetCompletedHOCount(scene))";
        bp::exec(text.c_str(), names, names);
        return bp::extract<std::string>(names["result"])();
    }
    // A scene of the close-up's uid on the POCKET layer.
    void OpenPocket() {
        CBaseScene& pocket = MakeScene("castle/pocket", kPocket);
        pocket.uid = StringToGuid<GUID_SCENE>(kPocketUid);
        app.scenes[size_t(kPocket)] = &pocket;
    }
};

struct QueryRow {
    const char* name;
    std::vector<CHiddenObjectIngame> states;  // the saved game's, in list order
    bool pocketOpen;
    std::string answers;                      // first entry, key, lock, found count
};

class ListQueries : public HiddenListQueries, public ::testing::WithParamInterface<QueryRow> {};

TEST_P(ListQueries, AnswerFromTheSavedStates) {
    States().assign(GetParam().states.begin(), GetParam().states.end());
    Hall(ListObjects(), 25);
    if (GetParam().pocketOpen) OpenPocket();
    EXPECT_EQ(Queries(), GetParam().answers);
}

CHiddenObjectIngame Open(uint32_t n) { return {ObjectUid(n), false, true}; }
CHiddenObjectIngame Locked(uint32_t n) { return {ObjectUid(n), false, false}; }
CHiddenObjectIngame Found(uint32_t n) { return {ObjectUid(n), true, true}; }

const QueryRow kQueryRows[] = {
    {"NothingWaits", {Open(1), Open(6), Open(7)}, false, "- - - 0"},
    // Entries apple, bell: the bell waits for its key.
    {"LockedDragObject", {Found(1), Locked(2)}, false, "hidden_2 w20 w21 1"},
    {"UnlockedDragObject", {Open(1), Open(2)}, false, "- - - 0"},
    {"FoundDragObject", {Open(1), Found(2)}, false, "- - - 1"},
    // Found while the saved game still holds it locked: the entry asks only for the lock,
    // the key and the lock also for the find.
    {"FoundDragObjectStillLocked", {Open(1), {ObjectUid(2), true, false}}, false, "hidden_2 - - 1"},
    // A pocket object waits for its close-up, unless that is open now.
    {"PocketObjectWithItsCloseUpShut", {Open(1), Open(3)}, false, "hidden_2 - - 0"},
    {"PocketObjectWithItsCloseUpOpen", {Open(1), Open(3)}, true, "- - - 0"},
    {"FoundPocketObject", {Open(1), Found(3)}, false, "- - - 1"},
    {"LockedClickObjectWaitsForNoAction", {Open(1), Locked(4)}, false, "- - - 0"},
    // The entry goes by name order (anvil first), the key and the lock by list order (bell).
    {"EntryByNameKeyAndLockByListOrder", {Locked(2), Locked(5)}, false, "hidden_1 w20 w21 0"},
    {"EachFoundObjectOfANameCounts", {Found(6), Found(7), Open(1)}, false, "- - - 2"},
};
INSTANTIATE_TEST_SUITE_P(Rows, ListQueries, ::testing::ValuesIn(kQueryRows), RowName());

TEST_F(HiddenListQueries, FoundObjectsBeyondTheTwelfthEntryAreNotCounted) {
    std::vector<std::string> rows;
    for (uint32_t n = 1; n <= 13; ++n) {
        rows.push_back(ObjectXml(n, std::string(1, char('a' + n - 1)) + "name"));
        States().push_back(Found(n));  // a saved game of more names than places
    }
    Hall(rows, 13);
    EXPECT_EQ(Queries(), "- - - 12");
}

TEST_F(HiddenListQueries, WithoutTheHudOrTheSceneOnItsLayerThereIsNoAnswer) {
    States() = {Found(1), Locked(2)};
    Hall(ListObjects(), 25);
    ASSERT_EQ(Queries(), "hidden_2 w20 w21 1");

    app.scenes[size_t(kUiLayer)] = nullptr;
    EXPECT_EQ(Queries(), "- - - 0");
    app.scenes[size_t(kUiLayer)] = hudScene;

    // The same scene made for the POCKET layer has no game to ask.
    CHiddenScene& elsewhere = LoadScene<CHiddenScene>("castle/hall", kPocket);
    ASSERT_EQ(elsewhere.GetHiddenObjectGame(), nullptr);
    EXPECT_EQ(Queries("ve.GetScene(ve.SCENELAYER.POCKET)"), "- - - 0");
    EXPECT_EQ(Queries(), "hidden_2 w20 w21 1");
}

}  // namespace
