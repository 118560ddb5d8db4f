// Particle groups: how many particles the emitters start, how the particles' parameters
// change with age, how they move and when they die.

#include "particles/engine/Group.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace SPK;

namespace {

// The zero direction gives new particles no velocity, so they stay at the given point unless
// gravity or a modifier moves them. No tank is set, so the flow alone decides how many are due; a
// test that needs a fixed number calls SetTank on the returned emitter.
std::shared_ptr<StraightEmitter> StillEmitter(float flow, const Vector3D& at = {0, 0, 0}) {
    auto emitter = std::make_shared<StraightEmitter>(Vector3D(0, 0, 0));
    emitter->SetZone(std::make_shared<Point>(at));
    emitter->SetFlow(flow);
    return emitter;
}

// Both bounds of the life time are equal, so every particle lives exactly that long and the
// expected ages hold no random spread. The four masks are combinations of FlagOf values.
std::shared_ptr<Model> LivingModel(float lifeTime, uint32_t enable = 0, uint32_t mut = 0, uint32_t random = 0,
                                   uint32_t interpolated = 0) {
    auto model = std::make_shared<Model>(enable, mut, random, interpolated);
    model->SetLifeTime(lifeTime, lifeTime);
    return model;
}

}  // namespace

TEST(ParticleGroup, EmitsAtTheFlowCarryingFractionsAndAgesEveryParticle) {
    Group group(LivingModel(10.0f), 100);
    group.AddEmitter(StillEmitter(30.0f));
    group.Update(0.05f);  // 1.5 due: one now, the half carried
    EXPECT_EQ(group.GetNbParticles(), 1u);
    // A new particle is not aged by the step that makes it.
    EXPECT_FLOAT_EQ(group.GetParticle(0).age, 0.0f);
    // The carried 0.5 plus 1.5 newly due makes 2, so the total is 3. The first particle has aged
    // by this step alone.
    group.Update(0.05f);
    EXPECT_EQ(group.GetNbParticles(), 3u);
    EXPECT_NEAR(group.GetParticle(0).age, 0.05f, 1e-6f);
}

TEST(ParticleGroup, ParticlesDieWhenTheirAgeReachesTheirLifeTimeUnlessImmortal) {
    for (const bool immortal : {false, true}) {
        auto model = LivingModel(0.25f);
        model->SetImmortal(immortal);
        Group group(model, 10);
        auto emitter = StillEmitter(10.0f);
        // One particle in the tank means a dead one is not replaced. With a flow of 10, each
        // further step of 0.1 would otherwise start another and hide the death.
        emitter->SetTank(1);
        group.AddEmitter(emitter);
        group.Update(0.1f);
        ASSERT_EQ(group.GetNbParticles(), 1u);
        group.Update(0.1f);
        group.Update(0.1f);  // age 0.2
        EXPECT_EQ(group.GetNbParticles(), 1u);
        group.Update(0.1f);  // age 0.3
        EXPECT_EQ(group.GetNbParticles(), immortal ? 1u : 0u) << "immortal " << immortal;
        EXPECT_EQ(emitter->GetTank(), 0);
    }
}

TEST(ParticleGroup, CapacityBoundsTheLiveParticlesAndTheSurplusIsLost) {
    Group group(LivingModel(10.0f), 5);
    auto emitter = StillEmitter(100.0f);
    emitter->SetTank(20);
    group.AddEmitter(emitter);
    group.Update(0.1f);  // 10 due, 5 fit
    EXPECT_EQ(group.GetNbParticles(), 5u);
    // The tank pays for all 10 particles due, including the 5 that found no room: 20 - 10 = 10.
    EXPECT_EQ(emitter->GetTank(), 10);
    // A capacity outside the range is brought to its nearest end, here 0 and kMaxCapacity, and a
    // group can be built without a model.
    EXPECT_EQ(Group(nullptr, -3).GetCapacity(), 0);
    EXPECT_EQ(Group(nullptr, 2000000000).GetCapacity(), Group::kMaxCapacity);
}

TEST(ParticleGroup, HostileFlowsAndStepsNeitherHangNorOverflow) {
    Group group(LivingModel(1.0f), 1000);
    group.AddEmitter(StillEmitter(INFINITY));
    group.AddEmitter(StillEmitter(NAN));
    group.AddEmitter(StillEmitter(-5.0f));
    // A step that is not a number or is negative starts nothing, even with an infinite flow
    // attached.
    group.Update(NAN);
    group.Update(-1.0f);
    EXPECT_EQ(group.GetNbParticles(), 0u);
    group.Update(1e30f);
    EXPECT_EQ(group.GetNbParticles(), 1000u);
    // The count is back at 1000 after a single call because the dead are removed before the
    // emitters run, which frees their places in the same step.
    group.Update(INFINITY);  // everything dies, then the group fills again
    EXPECT_EQ(group.GetNbParticles(), 1000u);
}

TEST(ParticleGroup, EmittersAndModifiersAreAddedOnceAndNullIsIgnored) {
    Group group(nullptr, 10);
    auto emitter = StillEmitter(1.0f);
    // The same pointer is added twice here, and again for the modifier below; the second call must
    // leave the list as it is.
    group.AddEmitter(emitter);
    group.AddEmitter(emitter);
    group.AddEmitter(nullptr);
    auto destroyer = std::make_shared<Destroyer>();
    group.AddModifier(destroyer);
    group.AddModifier(destroyer);
    group.AddModifier(nullptr);
    EXPECT_EQ(group.GetEmitters().size(), 1u);
    EXPECT_EQ(group.GetModifiers().size(), 1u);
}

TEST(ParticleGroup, GravityAndVelocityMoveLiveParticles) {
    Group group(LivingModel(10.0f), 10);
    auto emitter = std::make_shared<StraightEmitter>(Vector3D(2, 0, 0));  // normalised to (1, 0, 0)
    emitter->SetZone(std::make_shared<Point>(Vector3D(100, 50, 500)));
    emitter->SetFlow(10.0f);
    // Equal bounds fix the force at 20, which gives a starting speed of exactly 20 along the
    // normalised direction.
    emitter->SetForce(20.0f, 20.0f);
    emitter->SetTank(1);
    group.AddEmitter(emitter);
    group.SetGravity(Vector3D(0, -10, 0));
    group.Update(0.1f);
    const Particle& p = group.GetParticle(0);
    EXPECT_EQ(p.position, Vector3D(100, 50, 500));  // not moved in the step that made it
    EXPECT_EQ(p.velocity, Vector3D(20, 0, 0));
    // Gravity changes the velocity before the position moves: -10 * 0.5 = -5, then 50 - 5 * 0.5 =
    // 47.5. Moving first would leave Y at 50. X goes from 100 to 100 + 20 * 0.5 = 110.
    group.Update(0.5f);
    EXPECT_NEAR(group.GetParticle(0).position.X, 110.0f, 1e-4f);
    EXPECT_NEAR(group.GetParticle(0).position.Y, 47.5f, 1e-4f);  // velocity -5 after the gravity
}

TEST(ParticleGroup, ParameterValuesFollowTheModel) {
    // Angle is left out on purpose of the check below: a parameter that is not enabled reads 0,
    // while Size, enabled but never set, reads 1.
    const uint32_t enable = FlagOf(EParam::Red) | FlagOf(EParam::Green) | FlagOf(EParam::Blue) |
                            FlagOf(EParam::Alpha) | FlagOf(EParam::Size);
    auto model = std::make_shared<Model>(enable, FlagOf(EParam::Green) | FlagOf(EParam::Blue),
                                         FlagOf(EParam::Red) | FlagOf(EParam::Blue), FlagOf(EParam::Alpha));
    model->SetLifeTime(2.0f, 2.0f);
    model->SetParam(EParam::Red, 0.2f, 0.4f);                // random range
    model->SetParam(EParam::Green, 1.0f, 0.0f);              // mutable: start 1, end 0
    // The first pair bounds the random start value and the second pair the random end value.
    model->SetParam(EParam::Blue, 0.0f, 0.1f, 0.8f, 0.9f);   // mutable and random
    // Each entry is a fraction of the life followed by two values. Making the two equal removes
    // the random blend between them, so alpha is the same for every particle of one age.
    model->GetInterpolator(EParam::Alpha)->AddEntry(0.0f, 0.0f, 0.0f);
    model->GetInterpolator(EParam::Alpha)->AddEntry(0.5f, 1.0f, 1.0f);
    model->GetInterpolator(EParam::Alpha)->AddEntry(1.0f, 0.0f, 0.0f);
    // Only parameters in the interpolated mask own a curve; for others the pointer is null and
    // must not be followed.
    EXPECT_EQ(model->GetInterpolator(EParam::Red), nullptr);
    Group group(model, 50);
    group.AddEmitter(StillEmitter(1000.0f));
    // 1000 * 0.05 = 50 fills the group. The later steps can add nothing, so index 0 stays the same
    // particle throughout.
    group.Update(0.05f);
    ASSERT_EQ(group.GetNbParticles(), 50u);
    for (size_t i = 0; i < group.GetNbParticles(); ++i) {
        const Particle& p = group.GetParticle(i);
        EXPECT_GE(p.Param(EParam::Red), 0.2f);
        EXPECT_LE(p.Param(EParam::Red), 0.4f);
        EXPECT_FLOAT_EQ(p.Param(EParam::Green), 1.0f);
        EXPECT_LE(p.Param(EParam::Blue), 0.1f);
        EXPECT_FLOAT_EQ(p.Param(EParam::Alpha), 0.0f);
        EXPECT_FLOAT_EQ(p.Param(EParam::Size), 1.0f);  // enabled, never set: the default
        EXPECT_FLOAT_EQ(p.Param(EParam::Angle), 0.0f);
    }
    const float red = group.GetParticle(0).Param(EParam::Red);
    // Green runs from 1 to 0, so at 0.5 of 2 seconds it is 1 - 0.25 = 0.75. Alpha is halfway
    // between its points at 0 and 0.5, hence 0.5.
    group.Update(0.5f);  // a quarter of the life
    const Particle& p = group.GetParticle(0);
    EXPECT_FLOAT_EQ(p.Param(EParam::Red), red);  // random, not mutable: fixed for life
    EXPECT_NEAR(p.Param(EParam::Green), 0.75f, 1e-5f);
    EXPECT_NEAR(p.Param(EParam::Alpha), 0.5f, 1e-5f);
    group.Update(0.5f);  // half the life
    EXPECT_NEAR(group.GetParticle(0).Param(EParam::Alpha), 1.0f, 1e-5f);
    // The lowest possible blue at half life is (0 + 0.8) / 2 = 0.4; the bound leaves a little room
    // for rounding.
    EXPECT_GE(group.GetParticle(0).Param(EParam::Blue), 0.39f);
}

TEST(ParticleGroup, CurvesHoldTheirEndsLoopAndBlendTheirTwoValues) {
    Interpolator curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 0.0f, 7.0f), 7.0f);  // no point: the fallback
    curve.AddEntry(1.0f, 10.0f, 20.0f);
    // Added after the point at 1 yet evaluated in order of x, so callers need not sort their
    // points. The entry at NAN is refused, which leaves two.
    curve.AddEntry(0.0f, 0.0f, 0.0f);
    curve.AddEntry(NAN, 5.0f, 5.0f);
    ASSERT_EQ(curve.GetEntries().size(), 2u);
    // The second argument blends the two values of a point: 0 takes the first (halfway from 0 to
    // 10 is 5), 1 takes the second (halfway from 0 to 20 is 10).
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 0.0f, 0.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 1.0f, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f, 0.0f, 0.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(NAN, 0.0f, 0.0f), 0.0f);
    curve.SetLooping(true);
    // Looping wraps 1.25 to 0.25, and a quarter of the way from 0 to 10 is 2.5. Without it the
    // curve held its last value, 10.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.25f, 0.0f, 0.0f), 2.5f);

    Interpolator sine;
    // At x 0.25 the sine is 1, so the two amplitudes 1 and 2 on the offset 0.5 give 1.5 and 2.5.
    // At x 0.75 it is -1, so the first value is 0.5 - 1 = -0.5.
    sine.GenerateSinCurve(1.0f, 1.0f, 2.0f, 0.0f, 0.5f, 0.0f, 1, 5);  // x 0, 0.25 ... 1
    ASSERT_EQ(sine.GetEntries().size(), 5u);
    EXPECT_NEAR(sine.GetEntries()[1].y0, 1.5f, 1e-5f);
    EXPECT_NEAR(sine.GetEntries()[1].y1, 2.5f, 1e-5f);
    EXPECT_NEAR(sine.GetEntries()[3].y0, -0.5f, 1e-5f);
    Interpolator refused;
    // A zero period, a single sample and a zero seventh argument each add no point at all. A huge
    // sample count is not refused but cut to 4096.
    refused.GenerateSinCurve(0.0f, 1, 1, 0, 0, 0, 1, 5);
    refused.GenerateSinCurve(1.0f, 1, 1, 0, 0, 0, 1, 1);
    refused.GenerateSinCurve(1.0f, 1, 1, 0, 0, 0, 0, 5);
    EXPECT_TRUE(refused.GetEntries().empty());
    refused.GenerateSinCurve(1.0f, 1, 1, 0, 0, 0, 1, 2000000000);
    EXPECT_EQ(refused.GetEntries().size(), 4096u);
}

TEST(ParticleGroup, SortedGroupsKeepTheFarthestParticleFirst) {
    Group group(LivingModel(10.0f), 100);
    auto emitter = StillEmitter(1000.0f);
    // The depth of 400 round 500 spreads the particles over Z 300 to 700, so they are born in
    // random order. Larger Z is farther, and the order must already hold after the step that made
    // them.
    emitter->SetZone(std::make_shared<AABox>(Vector3D(0, 0, 500), Vector3D(10, 10, 400)));
    group.AddEmitter(emitter);
    group.EnableSorting(true);
    group.Update(0.05f);
    ASSERT_EQ(group.GetNbParticles(), 50u);
    for (size_t i = 1; i < group.GetNbParticles(); ++i)
        EXPECT_GE(group.GetParticle(i - 1).position.Z, group.GetParticle(i).position.Z);
}
