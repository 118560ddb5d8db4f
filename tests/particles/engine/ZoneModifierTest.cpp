// Zones (where particles start, what is inside, where a step crosses the border) and the
// modifiers that act on particles through them.

#include "particles/engine/Group.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace SPK;

namespace {

// Builds a particle as it stands at the end of a step: modifiers judge a crossing by the way from
// previousPosition to position. No model fills the parameters here, so the mass is set by hand.
Particle MovingParticle(const Vector3D& from, const Vector3D& to, const Vector3D& velocity = {0, 0, 0}) {
    Particle p;
    p.previousPosition = from;
    p.position = to;
    p.velocity = velocity;
    p.params[int(EParam::Mass)] = 1.0f;
    return p;
}

}  // namespace

TEST(ParticleZones, GeneratedPositionsLieInTheirZone) {
    const Sphere sphere({10, 20, 30}, -5.0f);  // a negative radius counts as its size
    // A negative size counts as its magnitude here too, and the box has no depth. Its positions
    // lie on the border in Z, so Contains must count the border as inside.
    const AABox box({0, 0, 0}, {4, -6, 0});
    const Ring ring({0, 0, 0}, {0, 0, 0}, 8.0f, 3.0f);  // the screen's plane, radii in any order
    const Line line({0, 0, 0}, {10, 0, 0});
    // The positions are random, so many draws are checked against bounds rather than against fixed
    // values.
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(sphere.Contains(sphere.GeneratePosition()));
        EXPECT_TRUE(box.Contains(box.GeneratePosition()));
        const Vector3D r = ring.GeneratePosition();
        EXPECT_NEAR(r.Z, 0.0f, 1e-5f);
        EXPECT_GE(r.getLength(), 3.0f - 1e-4f);
        EXPECT_LE(r.getLength(), 8.0f + 1e-4f);
        const Vector3D l = line.GeneratePosition();
        EXPECT_GE(l.X, -1e-5f);
        EXPECT_LE(l.X, 10.0f + 1e-5f);
    }
    EXPECT_EQ(Point({1, 2, 3}).GeneratePosition(), Vector3D(1, 2, 3));
    EXPECT_EQ(Plane({1, 2, 3}, {0, 1, 0}).GeneratePosition(), Vector3D(1, 2, 3));
}

TEST(ParticleZones, MovingALineMovesBothBounds) {
    Line line({0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(line.GetPosition(), Vector3D(5, 0, 0));
    // The position of a line is its middle, so moving it from (5, 0, 0) to (105, 50, 500) shifts
    // both bounds by (100, 50, 500) and keeps the length of 10.
    line.SetPosition({105, 50, 500});
    EXPECT_EQ(line.GetBound1(), Vector3D(100, 50, 500));
    EXPECT_EQ(line.GetBound2(), Vector3D(110, 50, 500));
}

TEST(ParticleZones, NormalsPointOutwardAndInvertedNormalEmittersFlyInward) {
    const AABox box({0, 0, 0}, {10, 10, 10});
    // The normal is that of the nearest face. The box reaches 5 from its centre, so (4, 1, 0) is 1
    // away from the +X face but 4 from the +Y face.
    EXPECT_EQ(box.ComputeNormal({4, 1, 0}), Vector3D(1, 0, 0));
    EXPECT_EQ(box.ComputeNormal({0, -4, 1}), Vector3D(0, -1, 0));
    const Sphere sphere({0, 0, 0}, 10.0f);
    EXPECT_EQ(sphere.ComputeNormal({0, 3, 0}), Vector3D(0, 1, 0));
    // At the point itself there is no outward direction to take, so a random one is returned; only
    // its length of 1 can be checked.
    EXPECT_NEAR(Point({0, 0, 0}).ComputeNormal({0, 0, 0}).getLength(), 1.0f, 1e-5f);  // random

    auto emitter = std::make_shared<NormalEmitter>(true);
    emitter->SetZone(std::make_shared<Sphere>(Vector3D(0, 0, 0), 10.0f));
    emitter->SetForce(5.0f, 5.0f);
    // The outward normal at (0, 4, 0) is (0, 1, 0). Inverted and multiplied by force / mass it
    // gives -5 for mass 1 and -2.5 for mass 2.
    const Vector3D v = emitter->GenerateVelocity({0, 4, 0}, 1.0f);
    EXPECT_EQ(v, Vector3D(0, -5, 0));
    EXPECT_EQ(emitter->GenerateVelocity({0, 4, 0}, 2.0f), Vector3D(0, -2.5f, 0));  // heavier: slower
}

TEST(ParticleZones, SphericEmittersStayInsideTheirCone) {
    SphericEmitter emitter({0, -1, 0}, 0.5f, 1.0f);  // between 0.25 and 0.5 radians off the axis
    emitter.SetForce(1.0f, 1.0f);
    for (int i = 0; i < 200; ++i) {
        const Vector3D d = emitter.GenerateVelocity({0, 0, 0}, 1.0f);
        // The axis is (0, -1, 0) and the speed is 1, so the cosine of the angle to it is -Y.
        // Rounding can push that just past 1, where acos would return NaN, hence the clamp.
        const float angle = std::acos(std::clamp(-d.Y, -1.0f, 1.0f));
        EXPECT_GE(angle, 0.25f - 1e-3f);
        EXPECT_LE(angle, 0.5f + 1e-3f);
    }
    // Without a direction there is no axis for the cone, and the result is a zero velocity rather
    // than NaN.
    EXPECT_EQ(SphericEmitter({0, 0, 0}, 1, 1).GenerateVelocity({0, 0, 0}, 1.0f), Vector3D(0, 0, 0));
}

TEST(ParticleZones, StepsCrossingTheBorderAreFound) {
    TZoneHit hit;
    const Sphere sphere({0, 0, 0}, 10.0f);
    ASSERT_TRUE(sphere.Intersects({-20, 0, 0}, {0, 0, 0}, hit));
    EXPECT_NEAR(hit.point.X, -10.0f, 1e-4f);
    // Only the border counts: a step with both ends inside the sphere is no hit, whereas entering
    // and leaving both are.
    EXPECT_FALSE(sphere.Intersects({-5, 0, 0}, {5, 0, 0}, hit));  // inside all along
    EXPECT_TRUE(sphere.Intersects({5, 0, 0}, {15, 0, 0}, hit));   // leaving
    const AABox box({0, 0, 0}, {10, 10, 10});
    ASSERT_TRUE(box.Intersects({0, -20, 0}, {0, 0, 0}, hit));
    // The box reaches 5 from its centre, so a step rising from Y -20 meets the face at -5. The
    // normal is that of the face it met.
    EXPECT_EQ(hit.point, Vector3D(0, -5, 0));
    EXPECT_EQ(hit.normal, Vector3D(0, -1, 0));
    const Plane plane({0, 100, 0}, {0, -1, 0});
    ASSERT_TRUE(plane.Intersects({0, 90, 0}, {0, 110, 0}, hit));
    EXPECT_EQ(hit.point, Vector3D(0, 100, 0));
    // A step that starts exactly on the plane and moves away is not a crossing, so a particle
    // resting on the border can leave without being caught again.
    EXPECT_FALSE(plane.Intersects({0, 100, 0}, {0, 90, 0}, hit));  // leaving from the border itself
    const Ring ring({0, 0, 0}, {0, 0, 1}, 2.0f, 4.0f);
    // The ring lies in the plane Z 0 between the radii 2 and 4. Both steps cross that plane, but
    // only the one at distance 3 meets the ring; the radii bound the hit.
    EXPECT_TRUE(ring.Intersects({3, 0, -1}, {3, 0, 1}, hit));
    EXPECT_FALSE(ring.Intersects({1, 0, -1}, {1, 0, 1}, hit));  // through the hole
}

TEST(ParticleModifiers, TriggersTakeOnlyTheCodesTheirKindSupports) {
    struct TRow {
        std::shared_ptr<Modifier> modifier;
        ETrigger initial;
        int32_t accepted, refused;
    };
    const TRow rows[] = {
        {std::make_shared<Destroyer>(), ETrigger::InsideZone, 32, 1},
        {std::make_shared<Obstacle>(), ETrigger::IntersectZone, 8, 2},
        {std::make_shared<PointMass>(), ETrigger::InsideZone, 1, 8},
        {std::make_shared<Vortex>(Vector3D(0, 0, 0), Vector3D(0, 1, 0), 1.0f, 0.0f), ETrigger::Always, 4, 16},
    };
    for (const TRow& row : rows) {
        EXPECT_EQ(row.modifier->GetTrigger(), row.initial);
        EXPECT_FALSE(row.modifier->SetTrigger(row.refused));
        // Each trigger code is a single bit. 3 joins two of them and 0 names none, so every kind
        // refuses both, and a refused call leaves the earlier trigger in force.
        EXPECT_FALSE(row.modifier->SetTrigger(3));
        EXPECT_FALSE(row.modifier->SetTrigger(0));
        EXPECT_EQ(row.modifier->GetTrigger(), row.initial);
        EXPECT_TRUE(row.modifier->SetTrigger(row.accepted));
        EXPECT_EQ(int32_t(row.modifier->GetTrigger()), row.accepted);
    }
}

TEST(ParticleModifiers, DestroyersKillByTheirTriggerAndInactiveModifiersDoNothing) {
    struct TRow {
        int32_t trigger;
        Vector3D from, to;
        bool killed;
    };
    // 2 and 4 look only at where the step ends, inside or outside. 8 asks for a crossing of the
    // border, 16 for an entry and 32 for an exit, so these depend on both ends of the step.
    const TRow rows[] = {
        {2, {0, 0, 0}, {1, 0, 0}, true},     // inside
        {2, {50, 0, 0}, {40, 0, 0}, false},  // outside
        {4, {50, 0, 0}, {40, 0, 0}, true},
        {8, {50, 0, 0}, {0, 0, 0}, true},    // crossed the border
        {16, {0, 0, 0}, {1, 0, 0}, false},   // was already inside
        {16, {50, 0, 0}, {5, 0, 0}, true},
        {32, {5, 0, 0}, {50, 0, 0}, true},
    };
    for (const TRow& row : rows) {
        Destroyer destroyer;
        ASSERT_TRUE(destroyer.SetTrigger(row.trigger));
        destroyer.SetZone(std::make_shared<Sphere>(Vector3D(0, 0, 0), 10.0f));
        Particle p = MovingParticle(row.from, row.to);
        // Process only marks the particle as killed; taking it out is the work of the group that
        // owns it.
        destroyer.Process(p, 0.1f);
        EXPECT_EQ(p.killed, row.killed) << "trigger " << row.trigger << " to " << row.to.X;
        Particle untouched = MovingParticle(row.from, row.to);
        destroyer.SetActive(false);
        destroyer.Process(untouched, 0.1f);
        EXPECT_FALSE(untouched.killed);
    }
}

TEST(ParticleModifiers, ObstaclesBounceWithTheirRatioAndFriction) {
    Obstacle obstacle;
    obstacle.SetZone(std::make_shared<Plane>(Vector3D(0, 100, 0), Vector3D(0, -1, 0)));
    obstacle.SetBouncingRatio(0.5f);
    obstacle.SetFriction(0.25f);
    Particle p = MovingParticle({0, 90, 0}, {10, 110, 0}, {10, 20, 0});
    // The step meets the plane halfway, at (5, 100), and the particle is put there, the rest of
    // the step being dropped. The speed into the plane, 20, turns round and is multiplied by the
    // ratio: -10. The speed along it is multiplied by the friction: 10 * 0.25 = 2.5, so a smaller
    // friction value slows more.
    obstacle.Process(p, 1.0f);
    EXPECT_NEAR(p.position.X, 5.0f, 1e-5f);
    EXPECT_NEAR(p.position.Y, 100.0f, 2e-3f);
    // Ending a little before the plane, not on or past it, keeps the next step starting on the
    // right side.
    EXPECT_LT(p.position.Y, 100.0f);  // on the side it came from
    EXPECT_EQ(p.velocity, Vector3D(2.5f, -10, 0));
    obstacle.SetBouncingRatio(-1.0f);
    EXPECT_FLOAT_EQ(obstacle.GetBouncingRatio(), 0.0f);
}

TEST(ParticleModifiers, PointMassesPullTowardsTheirPosition) {
    PointMass pointMass;
    // The initial trigger asks for a zone, and none is set here; code 1 makes the pull act
    // everywhere.
    ASSERT_TRUE(pointMass.SetTrigger(1));
    pointMass.SetPosition({10, 0, 0});
    pointMass.SetMass(100.0f);
    pointMass.SetMinDistance(5.0f);
    Particle far = MovingParticle({0, 0, 0}, {0, 0, 0});
    pointMass.Process(far, 0.5f);
    EXPECT_NEAR(far.velocity.X, 0.5f, 1e-5f);  // 100 / 10^2 per second
    Particle near = MovingParticle({9, 0, 0}, {9, 0, 0});
    pointMass.Process(near, 0.5f);
    // The particle is 1 away, but the distance used is never less than 5: 100 / 5^2 * 0.5 = 2.
    // Without the bound the pull would give 50, and it would grow without limit near the centre.
    EXPECT_NEAR(near.velocity.X, 2.0f, 1e-5f);  // the minimum distance 5 bounds the pull
}

TEST(ParticleModifiers, VorticesTurnAttractAndKillInsideTheirEye) {
    // The axis has length 2, yet the turn is exactly a quarter, so only its direction counts. Z
    // stays 3 because the particle circles the axis at its own height.
    Vortex vortex({0, 0, 0}, {0, 0, 2}, 1.5707964f, 0.0f);
    Particle p = MovingParticle({10, 0, 3}, {10, 0, 3});
    vortex.Process(p, 1.0f);  // a quarter turn round z
    EXPECT_NEAR(p.position.X, 0.0f, 1e-4f);
    EXPECT_NEAR(p.position.Y, 10.0f, 1e-4f);
    EXPECT_NEAR(p.position.Z, 3.0f, 1e-4f);
    vortex.SetRotationSpeed(0.0f, true);
    // With true the speed is in units per second: the distance to the axis falls from 10 to 10 - 4
    // = 6. With false, below, it is a share of the present distance: 6 - 6 * 0.5 = 3.
    vortex.SetAttractionSpeed(4.0f, true);
    vortex.Process(p, 1.0f);
    EXPECT_NEAR(p.position.Y, 6.0f, 1e-4f);
    vortex.SetAttractionSpeed(0.5f, false);  // half the distance per second
    vortex.Process(p, 1.0f);
    EXPECT_NEAR(p.position.Y, 3.0f, 1e-4f);
    vortex.SetEyeRadius(-4.0f);
    EXPECT_FLOAT_EQ(vortex.GetEyeRadius(), 4.0f);
    // A step of 0 leaves the particle where it is, so only the eye is tested. It is 3 from the
    // axis, within the radius of 4, though about 4.2 from the centre: the eye runs along the axis.
    // Killing is off until it is enabled.
    vortex.Process(p, 0.0f);
    EXPECT_FALSE(p.killed);
    vortex.EnableParticleKilling(true);
    vortex.Process(p, 0.0f);
    EXPECT_TRUE(p.killed);
}

TEST(ParticleModifiers, AGroupRemovesWhatItsModifiersKill) {
    auto model = std::make_shared<Model>(0, 0, 0, 0);
    // The run lasts 2 seconds, far less than this life time, so any particle that disappears was
    // killed by the destroyer and not by age.
    model->SetLifeTime(10.0f, 10.0f);
    Group group(model, 100);
    auto emitter = std::make_shared<StraightEmitter>(Vector3D(1, 0, 0));
    emitter->SetZone(std::make_shared<Point>(Vector3D(0, 0, 0)));
    emitter->SetFlow(10.0f);
    emitter->SetForce(100.0f, 100.0f);
    group.AddEmitter(emitter);
    auto destroyer = std::make_shared<Destroyer>();
    // The box spans X 90 to 110. At speed 100 a particle moves 10 per step and cannot jump over
    // it.
    destroyer->SetZone(std::make_shared<AABox>(Vector3D(100, 0, 0), Vector3D(20, 20, 20)));
    group.AddModifier(destroyer);
    for (int i = 0; i < 20; ++i) group.Update(0.1f);  // 10 per second, each reaching x 90 after 0.9 s
    // One particle starts per step, so those alive stand at 0, 10 and so on up to 90, at most ten.
    // One exactly on the border may fall either way by rounding, which is why the count is a bound
    // and the position check has a margin.
    EXPECT_LE(group.GetNbParticles(), 10u);
    for (size_t i = 0; i < group.GetNbParticles(); ++i) EXPECT_LT(group.GetParticle(i).position.X, 90.0f + 1e-3f);
}
