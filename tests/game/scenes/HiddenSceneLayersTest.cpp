// The list scene's load on the SCENE layer and off it: the game only on SCENE, the list
// refresh and the report of a scene found complete on every layer.

#include "HiddenSceneSupport.h"
#include "support/RowName.h"

using namespace VE;
using namespace VE::Test;

namespace {

// A hall that counts the list refreshes asked of it.
class CountingHall : public CHiddenScene {
public:
    using CHiddenScene::CHiddenScene;
    void UpdateObjectList() override {
        ++refreshes;
        CHiddenScene::UpdateObjectList();
    }
    int refreshes = 0;
};

struct LoadRow {
    const char* name;
    int32_t layer;
    bool savedStates;  // the saved game holds the hall's states, all found
    bool game, completed;
};

class ListSceneLoad : public HiddenSceneTest, public ::testing::WithParamInterface<LoadRow> {};

TEST_P(ListSceneLoad, RefreshesTheListAndReportsACompleteSceneOnAnyLayer) {
    const LoadRow& row = GetParam();
    if (row.savedStates) States() = {CHiddenObjectIngame{ObjectUid(1), true, true}};
    WriteHall({ObjectXml(1, "coin")}, 1);
    CountingHall& loaded = LoadScene<CountingHall>("castle/hall", row.layer);
    EXPECT_EQ(loaded.refreshes, 1);
    EXPECT_EQ(loaded.GetHiddenObjectGame() != nullptr, row.game);
    EXPECT_EQ(Completed(), row.completed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ListSceneLoad,
    ::testing::Values(LoadRow{"OnTheSceneLayer", kSceneLayer, true, true, true},
                      LoadRow{"OnTheSceneLayerFirstVisit", kSceneLayer, false, true, false},
                      LoadRow{"OnThePocketLayer", int32_t(EApplicationSceneLayer::POCKET), true, false, true},
                      LoadRow{"OnThePocketLayerWithoutStates", int32_t(EApplicationSceneLayer::POCKET), false, false,
                              false}),
    RowName());

}  // namespace
