// Bezier paths (evaluation, clipped handles, flight paths) and the path animator that moves a
// widget's pivot along one.

#include "scenery/WidgetTestSupport.h"
#include "core/Random.h"
#include "scenery/animator/PathAnimator.h"

#include <cmath>

using namespace VE;
using namespace VE::Test;
using irr::core::vector2df;

namespace {

constexpr float kTolerance = 1e-3f;

// P0 (0, 0) T0 (30, 0); P1 (100, 0) T1 (0, -30); P2 (100, 100) T2 (-30, 0).
CBezierPath ThreePoints() {
    CBezierPath path;
    // The first tangent points forwards along the path, the later ones back towards the segment
    // before. The handle that leaves a middle point is therefore its tangent mirrored.
    path.AddPointsF(0, 0, 30, 0);
    path.AddPointsF(100, 0, 0, -30);
    path.AddPointsF(100, 100, -30, 0);
    return path;
}

// The cubic through p0, c1, c2, p1 at u, in its polynomial form.
vector2df Cubic(vector2df p0, vector2df c1, vector2df c2, vector2df p1, float u) {
    // Worked out apart from the path class, so the tests do not check the class against itself.
    // The formula also holds outside 0 to 1, which the row with a negative t needs. At u = 0.5 the
    // weights are 1/8, 3/8, 3/8 and 1/8.
    const float v = 1 - u;
    return p0 * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + p1 * (u * u * u);
}

// One sample of the three-point path: where GetPoint(t) must land and, unless NAN, the angle in
// radians it must report.
struct SampleRow {
    const char* name;
    float t;
    vector2df point;
    float angle;  // NAN: not checked
};

class BezierSampleTest : public ::testing::TestWithParam<SampleRow> {};

TEST_P(BezierSampleTest, PointAndAngle) {
    const SampleRow& row = GetParam();
    // The whole part of t picks the segment and the rest is the place within it: 1.5 is halfway
    // along the second segment. At exactly 1 the angle comes from the stored tangent (0, -30),
    // though the path leaves that point along (0, 30).
    const CBezierPath::TSample sample = ThreePoints().GetPoint(row.t);
    EXPECT_NEAR(sample.point.X, row.point.X, kTolerance);
    EXPECT_NEAR(sample.point.Y, row.point.Y, kTolerance);
    // A comparison with NAN always fails, so rows without an angle have to be skipped here.
    if (!std::isnan(row.angle)) {
        EXPECT_NEAR(sample.angle, row.angle, kTolerance);
    }
}

// Segment 0: C1 = P0 + T0 = (30, 0), C2 = P1 + T1 = (100, -30). Segment 1: C1 = P1 - T1 =
// (100, 30), C2 = P2 + T2 = (70, 100).
INSTANTIATE_TEST_SUITE_P(
    Rows, BezierSampleTest,
    ::testing::Values(
        SampleRow{"StartUsesFirstTangent", 0, {0, 0}, 0},
        SampleRow{"SecondSegmentHalfway", 1.5f, Cubic({100, 0}, {100, 30}, {70, 100}, {100, 100}, 0.5f), NAN},
        SampleRow{"AtOneTheStoredTangentAsItIs", 1, {100, 0}, std::atan2(-30.0f, 0.0f)},
        SampleRow{"BeyondTheEndIsTheLastPoint", 7, {100, 100}, std::atan2(0.0f, -30.0f)},
        SampleRow{"NegativeExtrapolatesTheFirstSegment", -0.5f,
                  Cubic({0, 0}, {30, 0}, {100, -30}, {100, 0}, -0.5f), NAN}),
    RowName());

TEST(BezierPath, OnePointOrNoneGiveThatPointAndAngleZero) {
    CBezierPath path;
    // An empty path gives the origin and must not reach for a first point.
    EXPECT_EQ(path.GetPoint(0.5f).point, vector2df(0, 0));
    path.AddPointsV({7, 9}, {3, 3});
    for (float t : {-1.0f, 0.0f, 0.5f, 3.0f}) {
        EXPECT_EQ(path.GetPoint(t).point, vector2df(7, 9));
        EXPECT_EQ(path.GetPoint(t).angle, 0.0f);
    }
    // Points without tangents (a damaged record) count only as far as both lists go.
    path.points.push_back({50, 50});
    EXPECT_EQ(path.GetPoint(1).point, vector2df(7, 9));
}

TEST(BezierPath, FlightFromLowOnTheScreenRisesWithClippedHandles) {
    CBezierPath path;
    // A leftover point: the size of 2 below shows that building a flight path replaces what the
    // path held.
    path.AddPointsF(1, 1, 1, 1);
    const irr::core::rectf screen(0, 0, 1024, 768);
    path.BuildFlightPath({100, 600}, {100, 100}, screen);
    ASSERT_EQ(path.points.size(), 2u);
    // Unclipped: C1 = (100, 100), C2 = (-400, -400); the second handle stops at the screen.
    EXPECT_EQ(path.points[0], vector2df(100, 600));
    // Tangents are stored relative to their point: (100, 100) - (100, 600) = (0, -500).
    EXPECT_EQ(path.tangents[0], vector2df(0, -500));
    EXPECT_EQ(path.points[1], vector2df(100, 100));
    // Unclipped, the tangent would be (-400, -400) - (100, 100) = (-500, -500). Its line from
    // (100, 100) meets the screen's corner at (0, 0), which leaves (-100, -100), so the direction
    // is kept and the length shortened.
    EXPECT_NEAR(path.tangents[1].X, -100, kTolerance);
    EXPECT_NEAR(path.tangents[1].Y, -100, kTolerance);
}

TEST(BezierPath, FlightFromHigherUpTakesEitherShape) {
    InitRandomGenerator();
    const irr::core::rectf screen(0, 0, 1024, 768);
    int rising = 0, sideways = 0;
    for (int i = 0; i < 200; ++i) {
        CBezierPath path;
        path.BuildFlightPath({100, 200}, {400, 600}, screen);
        ASSERT_EQ(path.points.size(), 2u);
        // Exact comparison works because no handle is clipped: the lowest one, at 200 + 500 = 700,
        // is still above the screen's bottom edge at 768.
        if (path.tangents[0] == vector2df(0, 500) && path.tangents[1] == vector2df(0, -500))
            ++rising;
        else if (path.tangents[0] == vector2df(500, 0) && path.tangents[1] == vector2df(0, -200))
            ++sideways;
    }
    // Each of the 200 paths must have one of the two shapes; the sum catches a third. The limits
    // of 50 leave plenty of room for an uneven random split.
    EXPECT_EQ(rising + sideways, 200);
    EXPECT_GT(rising, 50);
    EXPECT_GT(sideways, 50);
}

// Moves a widget of 20 by 10 whose pivot is (10, 5). The path places the pivot, so each expected
// position is the path's point minus (10, 5).
class PathAnimatorTest : public WidgetTest {
protected:
    void SetUp() override {
        widget = Root(1);
        widget->SetWidth(20);
        widget->SetHeight(10);
        widget->CenterPivot();  // (10, 5)
        // Animators are attached at this time, so a start of 100 means 1100 on the scene clock.
        scene.time = 1000;
    }
    // The times are set before attaching, since that is when the start is moved onto the scene
    // clock. Tests may still change other fields afterwards, because the widget holds the same
    // object.
    std::shared_ptr<CPathAnimator> Add(uint64_t start, uint64_t duration, const CBezierPath& path) {
        auto animator = std::make_shared<CPathAnimator>();
        animator->start = start;
        animator->duration = duration;
        // Assigns through the path base alone, so the animator's times and flags stay as they are.
        static_cast<CBezierPath&>(*animator) = path;
        widget->AddAnimator(animator);
        return animator;
    }
    void Step(uint64_t time) {
        scene.time = time;
        widget->UpdateAnimators(time);
    }

    std::shared_ptr<CWidget> widget;
};

TEST_F(PathAnimatorTest, PivotFollowsThePathAndTheAngleIsKeptAtTheEnd) {
    auto animator = Add(100, 1000, ThreePoints());
    // 90 degrees in radians, 1.5707964, added to the path's angle in the check below.
    animator->angleOffset = 90 * 0.017453292f;
    widget->SetPosition({500, 500});
    Step(1050);  // before the start (1100): nothing moves
    EXPECT_EQ(widget->GetPosition(), vector2df(500, 500));
    EXPECT_EQ(widget->GetAnimatorCount(), 1u);

    Step(1850);  // t = 0.75 * 2 = 1.5
    const vector2df halfway = Cubic({100, 0}, {100, 30}, {70, 100}, {100, 100}, 0.5f);
    // The cubic at 0.5 is (88.75, 61.25), which puts the widget at (78.75, 56.25).
    EXPECT_NEAR(widget->GetX(), halfway.X - 10, kTolerance);
    EXPECT_NEAR(widget->GetY(), halfway.Y - 5, kTolerance);
    const float turned = widget->GetRotation();
    EXPECT_NEAR(turned, ThreePoints().GetPoint(1.5f).angle + 1.5707964f, kTolerance);

    Step(2100);  // t = 2: the last point, the rotation left as it was
    EXPECT_NEAR(widget->GetX(), 90, kTolerance);
    EXPECT_NEAR(widget->GetY(), 95, kTolerance);
    EXPECT_FLOAT_EQ(widget->GetRotation(), turned);
    EXPECT_EQ(widget->GetAnimatorCount(), 1u);
    // The end itself, 2100, still belongs to the run; the first update after it takes the animator
    // off and leaves the widget in place.
    Step(2101);
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
    EXPECT_NEAR(widget->GetX(), 90, kTolerance);
}

TEST_F(PathAnimatorTest, BackwardsRunsFromTheLastPointToTheFirst) {
    auto animator = Add(0, 1000, ThreePoints());
    animator->forward = false;
    animator->rotate = false;
    // At the start time a backward run is already at the last point: (100, 100) - (10, 5) = (90,
    // 95).
    Step(1000);
    EXPECT_NEAR(widget->GetX(), 90, kTolerance);
    EXPECT_NEAR(widget->GetY(), 95, kTolerance);
    Step(2000);
    EXPECT_NEAR(widget->GetX(), -10, kTolerance);
    EXPECT_NEAR(widget->GetY(), -5, kTolerance);
    EXPECT_FLOAT_EQ(widget->GetRotation(), 0);
}

TEST_F(PathAnimatorTest, EmptyPathPutsThePivotAtTheOrigin) {
    Add(0, 1000, CBezierPath());
    Step(1500);
    // The empty path samples as (0, 0), so the pivot goes there and the position is minus the
    // pivot.
    EXPECT_EQ(widget->GetPosition(), vector2df(-10, -5));
}

struct ZeroRow {
    const char* name;
    bool forward;
    vector2df position;
};

// Runs with a duration of 0, where no progress can be computed as elapsed time over duration.
class PathAnimatorZeroDuration : public PathAnimatorTest, public ::testing::WithParamInterface<ZeroRow> {};

TEST_P(PathAnimatorZeroDuration, WaitsForItsStartThenLandsAtTheEndOfItsRunAndEnds) {
    auto animator = Add(500, 0, ThreePoints());
    animator->forward = GetParam().forward;
    widget->SetPosition({300, 300});
    // The start lies at 1000 + 500 = 1500, so at 1200 the widget must not jump yet.
    Step(1200);
    EXPECT_EQ(widget->GetPosition(), vector2df(300, 300));
    EXPECT_EQ(widget->GetAnimatorCount(), 1u);
    // Placing the widget and leaving it happen in the same update here, while a run with a length
    // stays attached at its end time.
    Step(1500);
    EXPECT_EQ(widget->GetPosition(), GetParam().position);
    EXPECT_EQ(widget->GetAnimatorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, PathAnimatorZeroDuration,
                         ::testing::Values(ZeroRow{"ForwardAtTheLastPoint", true, {90, 95}},
                                           ZeroRow{"BackwardAtTheFirstPoint", false, {-10, -5}}),
                         RowName());

TEST_F(PathAnimatorTest, CloneCopiesEveryField) {
    auto animator = Add(100, 1000, ThreePoints());
    animator->rotate = false;
    animator->angleOffset = 0.5f;
    animator->forward = false;
    const std::unique_ptr<IWidgetAnimator> copy = animator->Clone();
    const auto& clone = dynamic_cast<const CPathAnimator&>(*copy);
    // The clone is taken after the attach, so it carries the start already moved to the scene
    // clock, 1000 + 100, and the target as well.
    EXPECT_EQ(clone.GetStart(), 1100u);
    EXPECT_EQ(clone.GetEnd(), 2100u);
    EXPECT_EQ(clone.GetTarget(), widget.get());
    EXPECT_EQ(clone.points, ThreePoints().points);
    EXPECT_FALSE(clone.rotate);
    EXPECT_FLOAT_EQ(clone.angleOffset, 0.5f);
    EXPECT_FALSE(clone.forward);
}

}  // namespace
