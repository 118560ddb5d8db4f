// Systems step their groups under the process-wide step rules. Every test case runs in its
// own process, so the rules one case sets do not reach the others.

#include "particles/engine/System.h"

#include <gtest/gtest.h>

#include <vector>

using namespace SPK;
using SPK::IRR::IRRSystem;

namespace {

// Records the length of every step it sees.
class StepRecorder final : public Modifier {
public:
    StepRecorder() : Modifier(ETrigger::Always, uint32_t(ETrigger::Always)) {}
    mutable std::vector<float> steps;

private:
    void Modify(Particle&, float seconds, const TZoneHit*) const override { steps.push_back(seconds); }
};

// A system of one group holding one immortal particle, watched by the recorder.
struct TWatchedSystem {
    TWatchedSystem() {
        auto model = std::make_shared<Model>(0, 0, 0, 0);
        model->SetImmortal(true);
        group = std::make_shared<Group>(model, 1);
        auto emitter = std::make_shared<StraightEmitter>(Vector3D(0, 0, 0));
        emitter->SetFlow(1.0f);
        emitter->SetTank(1);
        group->AddEmitter(emitter);
        group->Update(1.0f);
        group->AddModifier(recorder);
        system.AddGroup(group);
        system.AddGroup(group);
        system.AddGroup(nullptr);
    }
    float Age() const { return group->GetParticle(0).age; }

    std::shared_ptr<StepRecorder> recorder = std::make_shared<StepRecorder>();
    std::shared_ptr<Group> group;
    IRRSystem system;
};

}  // namespace

TEST(ParticleSystem, WithoutRulesTheWholeTimeIsOneStep) {
    IRRSystem::SetClampStep(false, 0.0f);
    IRRSystem::UseAdaptiveStep(0.0f, 0.0f);
    TWatchedSystem watched;
    EXPECT_EQ(watched.system.GetGroups().size(), 1u);
    watched.system.Update(4.0f);
    EXPECT_EQ(watched.recorder->steps, std::vector<float>{4.0f});
}

TEST(ParticleSystem, TheGameRulesClampThenSplitAndSaveUpSteps) {
    IRRSystem::SetClampStep(true, 0.15f);
    IRRSystem::UseAdaptiveStep(0.01f, 0.1f);
    TWatchedSystem watched;
    watched.system.Update(4.0f);  // a prewarm step: cut to 0.15, run as two of 0.075
    ASSERT_EQ(watched.recorder->steps.size(), 2u);
    EXPECT_FLOAT_EQ(watched.recorder->steps[0], 0.075f);
    EXPECT_NEAR(watched.Age(), 0.15f, 1e-5f);
    watched.recorder->steps.clear();
    watched.system.Update(0.004f);
    watched.system.Update(0.004f);
    EXPECT_TRUE(watched.recorder->steps.empty());
    watched.system.Update(0.004f);
    ASSERT_EQ(watched.recorder->steps.size(), 1u);
    EXPECT_NEAR(watched.recorder->steps[0], 0.012f, 1e-6f);
    watched.system.Update(0.05f);
    EXPECT_EQ(watched.recorder->steps.size(), 2u);
}

TEST(ParticleSystem, HugeStepsAreSplitIntoAtMostAThousand) {
    IRRSystem::SetClampStep(false, 0.0f);
    IRRSystem::UseAdaptiveStep(0.0f, 0.001f);
    TWatchedSystem watched;
    watched.system.Update(1e9f);
    EXPECT_EQ(watched.recorder->steps.size(), 1000u);
    watched.recorder->steps.clear();
    watched.system.Update(INFINITY);
    EXPECT_EQ(watched.recorder->steps.size(), 1000u);
    watched.system.Update(NAN);
    watched.system.Update(-1.0f);
    EXPECT_EQ(watched.recorder->steps.size(), 1000u);
}
