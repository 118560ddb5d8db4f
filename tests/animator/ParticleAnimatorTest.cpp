/*
 * Attaches particle animators to a widget and checks where their emitters sit, how long they emit,
 * what they log and when they leave. The fixture first loads the effect text and places the
 * widget; Added then builds an animator for one named group and attaches it, and
 * RunRenderAnimators moves it to a given millisecond. Attach times count from the scene's clock,
 * so a test that sets scene.time must do so before it calls Added.
 */
#include "scenery/WidgetTestSupport.h"
#include "particles/engine/System.h"
#include "scenery/animator/ParticleAnimator.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;

namespace {

// Two emitters 10 apart at a flow of 30 and 2.3 particles per second, a vortex, and a group
// without a renderer record.
const char kEffects[] = R"(<System>
  <Group name="pair" capacity="100">
    <Renderer name="r" texture="Spark.PNG"/>
    <Model name="m" enableFlag="31" param_Size="4" lifeTimeMinMax="0.5;0.5"/>
    <Emitter name="a" emitterType="straight" flow="30" tank="-1"/>
    <Emitter name="b" emitterType="straight" flow="2.3" tank="-1"/>
    <Zone name="a" position="0;0;0"/>
    <Zone name="b" position="10;0;0"/>
    <Modifier name="v" type="vortex" vortex_Position="3;3;7"/>
    <Zone name="v" position="20;20;0"/>
  </Group>
  <Group name="bare" capacity="10">
    <Model name="m" enableFlag="31" lifeTimeMinMax="0.2;0.2"/>
    <Emitter name="e" emitterType="straight" flow="10" tank="-1"/>
    <Zone name="e" position="0;0;0"/>
  </Group>
</System>)";

class ParticleAnimatorTest : public WidgetTest {
protected:
    ParticleAnimatorTest() {
        scene.effects.LoadText(kEffects);
        scene.path = TPathTemplate("data/locations/loc/scene");
        // The widget at (90, 40) plus the offset (10, 10) that Added passes gives (100, 50), the
        // point behind the expected positions below.
        widget->SetPosition({90, 40});
    }
    // The returned pointer shares ownership with the widget, so a test can still look at the
    // animator after the widget has dropped it.
    std::shared_ptr<CParticleAnimatorNew> Added(const std::string& group, uint64_t start, uint64_t duration,
                                                uint64_t prewarm = 0) {
        auto animator = std::make_shared<CParticleAnimatorNew>(&scene, group, irr::core::vector2df(10, 10), start,
                                                               duration, false, prewarm);
        widget->AddRenderAnimator(animator);
        return animator;
    }
    // Lists the zones group by group in emitter order, the order in which ElementsAre compares
    // them. The animator must have a system.
    static std::vector<irr::core::vector3df> EmitterZones(const CParticleAnimatorNew& animator) {
        std::vector<irr::core::vector3df> zones;
        for (const auto& group : animator.GetSystem()->GetGroups())
            for (const auto& emitter : group->GetEmitters()) zones.push_back(emitter->GetZone()->GetPosition());
        return zones;
    }
    // The reference points into the animator's system, so it needs a system with at least one
    // group and an animator that outlives it.
    static const SPK::Group& FirstGroup(const CParticleAnimatorNew& animator) {
        return *animator.GetSystem()->GetGroups().front();
    }

    // This initialiser runs before the constructor body, which already moves the widget.
    std::shared_ptr<CWidget> widget = Root(1);
};

TEST_F(ParticleAnimatorTest, EmittersGatherRoundTheWidgetsPointAndFollowIt) {
    auto animator = Added("pair", 0, 0);
    // The zones at x 0 and 10 have their middle at 5, and that middle lands on x 100: 0 - 5 + 100
    // = 95 and 10 - 5 + 100 = 105.
    EXPECT_THAT(EmitterZones(*animator),
                ElementsAre(irr::core::vector3df(95, 50, 500), irr::core::vector3df(105, 50, 500)));
    const SPK::Modifier& vortex = *FirstGroup(*animator).GetModifiers().front();
    EXPECT_EQ(vortex.GetZone()->GetPosition(), irr::core::vector3df(115, 70, 500));  // moved like the emitters
    // The vortex's own position is not shifted by the middle: x and y become the widget's point,
    // and z stays at the 7 of the effect text.
    EXPECT_EQ(dynamic_cast<const SPK::Vortex&>(vortex).GetPosition(), irr::core::vector3df(100, 50, 7));
    widget->SetPosition({190, 40});
    widget->RunRenderAnimators(false, 100);
    EXPECT_THAT(EmitterZones(*animator),
                ElementsAre(irr::core::vector3df(195, 50, 500), irr::core::vector3df(205, 50, 500)));
}

TEST_F(ParticleAnimatorTest, RunDurationFillsTheTanks) {
    auto animator = Added("pair", 0, 2000);
    const auto& emitters = FirstGroup(*animator).GetEmitters();
    // 30 per second over 2 s makes 60; 2.3 per second makes 4.6, which becomes 5 and is not cut to
    // 4.
    EXPECT_EQ(emitters[0]->GetTank(), 60);
    EXPECT_EQ(emitters[1]->GetTank(), 5);
    // A duration of 0 sets no limit, so the tank keeps the -1 of the effect text.
    EXPECT_EQ(Added("bare", 0, 0)->GetSystem()->GetGroups().front()->GetEmitters()[0]->GetTank(), -1);
}

TEST_F(ParticleAnimatorTest, LogsTheSystemAndTheGroupItFinds) {
    Added("bare", 0, 0);  // no renderer record: a group that draws nothing
    Added("nothing", 0, 0);
    // The third entry belongs to "nothing": its system is made, but no group line follows because
    // the effects have no group of that name.
    EXPECT_THAT(Log(), ElementsAre(LogEntry{false, "New particle system created"},
                                   LogEntry{false, "New group added into the particle system"},
                                   LogEntry{false, "New particle system created"}));
}

TEST_F(ParticleAnimatorTest, PrewarmStepsFourSecondsPerFourUnits) {
    // Each started four units cost one step: 10 / 4 = 2.5 gives 3 steps. The largest value shows
    // the cap of 250, without which the loop would practically never end.
    for (const auto& [prewarm, steps] : {std::pair<uint64_t, int>{10, 3}, {4, 1}, {0, 0}, {UINT64_MAX, 250}}) {
        auto animator = Added("bare", 0, 0, prewarm);
        // The counter runs on from row to row, so each row compares against its own starting
        // value.
        const int before = app.soundUpdates;
        widget->RunRenderAnimators(false, 1);
        EXPECT_EQ(app.soundUpdates - before, steps) << prewarm;
        widget->RunRenderAnimators(false, 2);
        EXPECT_EQ(app.soundUpdates - before, steps) << prewarm;  // once per animator
        // Without this, the next row's runs would also reach the animator of this row.
        widget->ClearRenderAnimators();
    }
}

TEST_F(ParticleAnimatorTest, WaitsForItsStartThenSimulatesTheTimeSinceTheAttach) {
    scene.time = 1000;
    // Attached at 1000 with a start of 500, it begins at 1500; at 1400 it must not have emitted
    // yet.
    auto animator = Added("bare", 500, 0);
    widget->RunRenderAnimators(false, 1400);
    EXPECT_EQ(FirstGroup(*animator).GetNbParticles(), 0u);
    widget->RunRenderAnimators(false, 1500);
    EXPECT_EQ(FirstGroup(*animator).GetNbParticles(), 5u);  // 0.5 s at 10 per second
}

TEST_F(ParticleAnimatorTest, EndsOnceAGroupHasRunDry) {
    auto animator = Added("bare", 0, 300);  // a tank of 3
    widget->RunRenderAnimators(false, 300);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);  // particles still alive
    // By 600 the three particles are 0.3 s further on, past their life of 0.2 s, and the empty
    // tank sends no new ones.
    widget->RunRenderAnimators(false, 600);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 0u);
}

TEST_F(ParticleAnimatorTest, EmptyGroupNameHasNoSystemAndIsDropped) {
    auto animator = Added("", 0, 0);
    EXPECT_EQ(animator->GetSystem(), nullptr);
    widget->RunRenderAnimators(false, 10);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 0u);
    EXPECT_THROW(animator->Clone(), XAbstractMethodCall);
}

TEST_F(ParticleAnimatorTest, ScriptFunctionNeedsSceneAndWidget) {
    AddParticles(nullptr, widget.get(), "bare", 0, 0, 0, 0, true, 0);
    AddParticles(&scene, nullptr, "bare", 0, 0, 0, 0, true, 0);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 0u);
    // The same arguments with both pointers present do attach an animator, so the two calls above
    // were turned down for the null pointer alone.
    AddParticles(&scene, widget.get(), "bare", 0, 0, 0, 0, true, 0);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);
}

}  // namespace
