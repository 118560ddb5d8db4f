#include "AppTestSupport.h"

#include "app/Crossfade.h"
#include "resources/InputReceiver.h"
#include "scenery/BaseGameScene.h"

#include <gmock/gmock.h>

#include <set>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Layer = EApplicationSceneLayer;

// Records the events it is offered ("<id> <type>") and takes those of the types it is
// told to.
class InputScene : public IScene {
public:
    InputScene(std::string id, std::vector<std::string>& offers) : m_id(std::move(id)), m_offers(offers) {}
    bool HandleInput(AppInputEvent& event) override {
        m_offers.push_back(m_id + " " + std::to_string(event.type));
        return takes.count(event.type) != 0;
    }
    bool CancelDrag(EDragCancel) override { return false; }
    bool IsDragActive() const override { return dragging; }

    std::set<int32_t> takes;
    bool dragging = false;

private:
    std::string m_id;
    std::vector<std::string>& m_offers;
};

// A state that never ends.
class EndlessState : public Internal::IState<CApplication> {
public:
    void OnEnter(CApplication&) override {}
    void OnExit(CApplication&) override {}
    bool Update(CApplication&) override { return true; }
};

class ApplicationInput : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        application = Make();
    }
    InputScene& Put(Layer layer, const std::string& id) {
        auto scene = std::make_shared<InputScene>(id, offers);
        application->GetLayers().Set(layer, scene);
        return *scene;
    }
    void Send(int32_t type, float x = 0, float y = 0) {
        AppInputEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        application->HandleInput(event);
    }
    std::vector<std::string> TakeOffers() { return std::exchange(offers, {}); }

    std::unique_ptr<CApplication> application;
    std::vector<std::string> offers;
};

}  // namespace

TEST_F(ApplicationInput, EventGoesDownTheLayersUntilOneTakesIt) {
    Put(Layer::CURSOR, "cursor");
    Put(Layer::UI, "hud");
    Put(Layer::COMMON_ANIM, "common");
    InputScene& bottom = Put(Layer::SCENE, "bottom");
    bottom.takes = {AppInputEvent::KEY};
    Send(AppInputEvent::LEFT_DOWN);
    EXPECT_THAT(TakeOffers(), ElementsAre("cursor 0", "hud 0", "bottom 0"));  // the common layer never

    Put(Layer::UI, "hud").takes = {AppInputEvent::LEFT_DOWN};
    Send(AppInputEvent::LEFT_DOWN);
    EXPECT_THAT(TakeOffers(), ElementsAre("cursor 0", "hud 0"));
}

TEST_F(ApplicationInput, ModalLayerEndsTheOfferEvenWhenItDoesNotTakeTheEvent) {
    for (Layer modal : {Layer::POPUPS, Layer::DIALOG, Layer::SUBPOCKET, Layer::POCKET}) {
        application->GetLayers().Clear();
        Put(modal, "modal");
        Put(Layer::SCENE, "bottom");
        Send(AppInputEvent::MOVE);
        EXPECT_THAT(TakeOffers(), ElementsAre("modal 4")) << int(modal);
    }
}

// The tutorial box is no modal box: a key goes on past it to the HUD and the scene below.
TEST_F(ApplicationInput, AKeyGoesPastTheTutorialBoxToTheHudAndTheSceneBelow) {
    Put(Layer::TUTORIAL, "tutorial");
    Put(Layer::UI, "hud");
    Put(Layer::SCENE, "bottom");
    Send(AppInputEvent::KEY);
    EXPECT_THAT(TakeOffers(), ElementsAre("tutorial 5", "hud 5", "bottom 5"));
}

TEST_F(ApplicationInput, MovesAreStoredBeforeTheScenesSeeThem) {
    Put(Layer::SCENE, "bottom");
    Send(AppInputEvent::MOVE, 12, 34);
    EXPECT_EQ(application->GetMousePos(), irr::core::vector2df(12, 34));
    Send(AppInputEvent::LEFT_DOWN, 50, 60);  // only moves move the mouse
    EXPECT_EQ(application->GetMousePos(), irr::core::vector2df(12, 34));
}

// The pointer's position is still followed: the first press afterwards is tested where the
// pointer is, not where it was before.
TEST_F(ApplicationInput, NothingIsOfferedWhileInputIsBlockedOrAFadeRuns) {
    Put(Layer::SCENE, "bottom");
    application->SetInputBlockedUntil(100);
    Send(AppInputEvent::MOVE, 1, 2);
    Send(AppInputEvent::KEY);
    application->GetScheduler().Advance(99);
    Send(AppInputEvent::LEFT_DOWN);
    EXPECT_THAT(TakeOffers(), IsEmpty());
    EXPECT_EQ(application->GetMousePos(), irr::core::vector2df(1, 2));
    application->GetScheduler().Advance(1);
    Send(AppInputEvent::LEFT_DOWN);
    EXPECT_THAT(TakeOffers(), ElementsAre("bottom 0"));

    application->GetCrossfade().SetState(std::make_unique<EndlessState>());
    Send(AppInputEvent::MOVE, 3, 4);
    Send(AppInputEvent::LEFT_DOWN);
    EXPECT_THAT(TakeOffers(), IsEmpty());
    EXPECT_EQ(application->GetMousePos(), irr::core::vector2df(3, 4));
}

TEST_F(ApplicationInput, ExternalDragCountsOnlyOverAMinigame) {
    application->SetExternalDragActive(true);
    EXPECT_TRUE(application->IsMouseBusy());
    EXPECT_FALSE(application->IsExternalDragActive());  // no minigame on the SCENE layer
    auto minigame = std::make_shared<CBaseGameScene>("castle/puzzle", 0);  // no data: an empty scene
    minigame->scenetype = Generated::SceneType::Mg;
    application->GetLayers().Set(Layer::SCENE, minigame);
    EXPECT_TRUE(application->IsExternalDragActive());
    application->SetExternalDragActive(false);
    EXPECT_FALSE(application->IsMouseBusy());
}

TEST_F(ApplicationInput, LeftPressThatTheFirstDropLayerLeavesPlaysOneMisclick) {
    ASSERT_TRUE(application->GetSoundEngine().Init());
    const auto misclicks = [&] { return CountLogged("SOUND_EVENT: 'mouse_misclick'"); };
    Put(Layer::UI, "hud");
    InputScene& bottom = Put(Layer::SCENE, "bottom");
    Send(AppInputEvent::LEFT_DOWN);
    EXPECT_THAT(TakeOffers(), ElementsAre("hud 0", "bottom 0"));
    EXPECT_EQ(misclicks(), 1u);  // from the bottom: the HUD's layer takes no drops

    Send(AppInputEvent::RIGHT_DOWN);
    Send(AppInputEvent::LEFT_UP);
    bottom.takes = {AppInputEvent::LEFT_DOWN};
    Send(AppInputEvent::LEFT_DOWN);
    EXPECT_EQ(misclicks(), 1u);

    // A close-up ends the offer with its own misclick; the bottom never sees the press.
    Put(Layer::POCKET, "close-up");
    TakeOffers();
    Send(AppInputEvent::LEFT_DOWN);
    EXPECT_THAT(TakeOffers(), ElementsAre("hud 0", "close-up 0"));
    EXPECT_EQ(misclicks(), 2u);
}

TEST_F(ApplicationInput, SceneDragKeepsTheMouseBusyUntilTheNextLeftPressOrRelease) {
    InputScene& hud = Put(Layer::UI, "hud");
    Put(Layer::SCENE, "bottom");
    hud.dragging = true;  // the press starts a drag
    Send(AppInputEvent::LEFT_DOWN);
    EXPECT_TRUE(application->IsMouseBusy());
    hud.dragging = false;  // the release ends it
    Send(AppInputEvent::MOVE);
    EXPECT_TRUE(application->IsMouseBusy());
    Send(AppInputEvent::LEFT_UP);
    EXPECT_FALSE(application->IsMouseBusy());
}
