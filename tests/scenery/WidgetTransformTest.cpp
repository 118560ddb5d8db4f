/*
 * Checks how a widget's position, pivot, scale, rotation and scene offset turn into screen
 * coordinates, and what clipping and overlap tests make of the resulting shapes. Setters are
 * called on widgets of a test scene, then the derived geometry is read back and compared with
 * values worked out by hand. Point conversions and boxes are read straight after a setter, while
 * click areas and clip changes show up at the next UpdateMatrix that really rebuilds. When neither
 * transform nor size has changed, InvalidateMatrix has to come first to force that rebuild. The
 * overlap tests at the end build on the same screen shapes.
 */
#include "WidgetTestSupport.h"
#include "scenery/WidgetOverlap.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

using namespace VE;
using namespace VE::Test;
using irr::core::vector2df;

namespace {


// The tolerance is absolute, 0.001 per axis, because turning by a float quarter circle leaves tiny
// remainders where the expected value is 0. A NaN coordinate fails the match, since its comparison
// is false.
MATCHER_P2(IsPoint, x, y, "") { return std::fabs(arg.X - x) < 0.001f && std::fabs(arg.Y - y) < 0.001f; }

struct TransformRow {
    const char* name;
    // The pivot is in local units and is the point that scaling and turning leave in place, so it
    // is subtracted before them and added back afterwards.
    vector2df position, pivot, scale;
    float angle;
    // local and screen name the same point in both systems, so one row serves the conversion and
    // its inverse.
    vector2df offset, local, screen;
};

class WidgetTransformTest : public WidgetTest, public ::testing::WithParamInterface<TransformRow> {};

TEST_P(WidgetTransformTest, LocalPointLandsOnTheScreen) {
    const TransformRow& row = GetParam();
    scene.offset = row.offset;
    auto widget = Root(1);
    widget->SetPosition(row.position);
    widget->SetPivot(row.pivot);
    widget->SetScale(row.scale);
    widget->SetRotation(row.angle);
    EXPECT_THAT(widget->LocalToScreen(row.local), IsPoint(row.screen.X, row.screen.Y));
    // The way back has to undo the scene offset too: in SceneOffset, screen (20, 0) returns to
    // local (0, 0).
    EXPECT_THAT(widget->ScreenToLocal(row.screen), IsPoint(row.local.X, row.local.Y));
}

// Without rotation a point maps to (local - pivot) * scale + pivot + position. For
// PivotAndScaleAtOrigin, x is (0 - 10) * 2 + 10 + 100 = 90 and y is (0 - 10) * 1 + 10 + 100 = 100.
// The two small angles lie on either side of the threshold; the long arm of 10000 makes them
// visible, as 0.00005 would move y by 0.5 and 0.0002 moves it by 2. In TurnThenScale, scaling
// first would give (0, 2) instead of (0, 1).
INSTANTIATE_TEST_SUITE_P(
    Rows, WidgetTransformTest,
    ::testing::Values(
        TransformRow{"PivotAndScale", {100, 100}, {10, 10}, {2, 1}, 0, {0, 0}, {10, 10}, {110, 110}},
        TransformRow{"PivotAndScaleAtOrigin", {100, 100}, {10, 10}, {2, 1}, 0, {0, 0}, {0, 0}, {90, 100}},
        TransformRow{"QuarterTurn", {0, 0}, {0, 0}, {1, 1}, kHalfPi, {0, 0}, {10, 0}, {0, 10}},
        // Below the threshold the angle is ignored: a pure translation.
        TransformRow{"TinyAngleIgnored", {5, 5}, {0, 0}, {1, 1}, 0.00005f, {0, 0}, {10000, 0}, {10005, 5}},
        TransformRow{"SmallAngleTurns", {0, 0}, {0, 0}, {1, 1}, 0.0002f, {0, 0}, {10000, 0}, {10000, 2}},
        // Turned first, then scaled along the parent's axes: unequal factors shear.
        TransformRow{"TurnThenScale", {0, 0}, {0, 0}, {2, 1}, kHalfPi, {0, 0}, {1, 0}, {0, 1}},
        TransformRow{"TurnAroundPivot", {50, 50}, {10, 0}, {1, 1}, kHalfPi, {0, 0}, {20, 0}, {60, 60}},
        TransformRow{"SceneOffset", {0, 0}, {0, 0}, {1, 1}, 0, {20, 0}, {0, 0}, {20, 0}}),
    RowName());

class WidgetGeometryTest : public WidgetTest {};

TEST_F(WidgetGeometryTest, ChildComposesWithItsParent) {
    auto parent = Root(1);
    parent->SetPosition({100, 0});
    parent->SetRotation(kHalfPi);
    auto child = Child(*parent, 2);
    child->SetPosition({10, 0});
    // The parent's quarter turn takes the child's (10, 0) to (0, 10), and the parent's position
    // then adds (100, 0).
    EXPECT_THAT(child->GetScreenPos(), IsPoint(100, 10));
    parent->SetPosition({200, 0});  // the child's transform follows
    EXPECT_THAT(child->GetScreenPos(), IsPoint(200, 10));
}

// A zero scale flattens the widget to a point, so its transform cannot be inverted. ScreenToLocal
// then hands back its input, without even subtracting the position (30, 40).
TEST_F(WidgetGeometryTest, ScaleZeroHasTheIdentityAsInverse) {
    auto widget = Root(1);
    widget->SetPosition({30, 40});
    widget->SetScale({0, 0});
    EXPECT_THAT(widget->ScreenToLocal({7, 9}), IsPoint(7, 9));
}

TEST_F(WidgetGeometryTest, CornersBoxAndRenderBox) {
    auto widget = Root(1);
    widget->SetPosition({10, 20});
    widget->SetWidth(100);
    widget->SetHeight(50);
    // Corners come row by row: top left, top right, bottom left, bottom right. Code that needs an
    // outline must use the render box, whose last two points are swapped against this order.
    const IWidget::TCorners corners = widget->GetScreenCorners();
    EXPECT_THAT(corners[0], IsPoint(10, 20));
    EXPECT_THAT(corners[1], IsPoint(110, 20));
    EXPECT_THAT(corners[2], IsPoint(10, 70));
    EXPECT_THAT(corners[3], IsPoint(110, 70));
    const std::vector<vector2df> box = widget->GetRenderBox();
    ASSERT_EQ(box.size(), 4u);
    EXPECT_THAT(box[2], IsPoint(110, 70));  // (w, h) third: the quad runs around
    EXPECT_THAT(box[3], IsPoint(10, 70));
    // The pivot moves to (50, 25), which puts the centre at (60, 45) on screen. Turned by a
    // quarter, the 100 x 50 widget covers 50 x 100 around it: x from 35 to 85, y from -5 to 95.
    widget->CenterPivot();
    widget->SetRotation(kHalfPi);
    const irr::core::rectf bounds = widget->GetScreenBoundingBox();
    EXPECT_THAT(bounds.UpperLeftCorner, IsPoint(35, -5));
    EXPECT_THAT(bounds.LowerRightCorner, IsPoint(85, 95));
}

TEST_F(WidgetGeometryTest, ClickAreaFollowsTheTransformAtTheNextRebuild) {
    auto widget = Root(1);
    widget->SetPosition({100, 0});
    widget->AddPointToClickArea(0, 0);
    widget->AddPointToClickArea(10, 0);
    widget->AddPointToClickArea(10, 10);
    widget->UpdateMatrix();
    ASSERT_EQ(widget->GetScreenArea().size(), 3u);
    EXPECT_THAT(widget->GetScreenArea()[1], IsPoint(110, 0));
    widget->ClearClickArea();  // no rebuild: the old screen area stays
    EXPECT_EQ(widget->GetScreenArea().size(), 3u);
    // Changing the click area does not mark the transform as changed, so UpdateMatrix alone would
    // keep the three old points.
    widget->InvalidateMatrix();
    widget->UpdateMatrix();
    EXPECT_TRUE(widget->GetScreenArea().empty());
}

TEST_F(WidgetGeometryTest, ClipWidgetCutsTheQuadAtTheNextRebuild) {
    auto clip = Root(1, "window");
    // The clip has no size set; its click area is what cuts. The square from 50 to 150 shares 50 x
    // 50 with the widget's 0 to 100.
    for (const vector2df& p : {vector2df(50, 50), vector2df(150, 50), vector2df(150, 150), vector2df(50, 150)})
        clip->AddPointToClickArea(p.X, p.Y);
    auto widget = Root(2);
    widget->SetWidth(100);
    widget->SetHeight(100);
    // Builds the unclipped quad first, so that the next check can tell a stale polygon from a
    // clipped one.
    widget->UpdateMatrix();
    widget->SetClipWidget("window");
    EXPECT_EQ(widget->GetScreenPolygon().GetArea(), 100.0f * 100.0f);  // not yet
    widget->InvalidateMatrix();
    widget->UpdateMatrix();
    EXPECT_FLOAT_EQ(widget->GetScreenPolygon().GetArea(), 50.0f * 50.0f);
    EXPECT_FALSE(widget->GetScreenPolygon().indices.empty());
    EXPECT_TRUE(widget->InScreenRect(75, 75, false));
    // (25, 25) lies in the widget's own rectangle but outside the clip, so hit testing follows the
    // clipped shape.
    EXPECT_FALSE(widget->InScreenRect(25, 25, false));
    // The clip moving does not re-clip a widget whose own transform is unchanged.
    clip->SetPosition({-50, -50});
    EXPECT_FLOAT_EQ(widget->GetScreenPolygon().GetArea(), 50.0f * 50.0f);
}

// What a clip leaves of a 100 x 100 widget at its next rebuild, and its render box.
struct ClipRow {
    const char* name;
    const char* clipName;              // SetClipWidget's argument
    std::vector<vector2df> clipArea;   // the click area of "window", which lies at (0, 0)
    float area;
    std::vector<vector2df> renderBox;  // from where the widget's outline enters the clip
};

// The corners run around from the top left by way of the top right. This order suits both a click
// area and an expected render box, and the rows use it for both.
std::vector<vector2df> Square(float left, float top, float side) {
    return {{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}};
}

class WidgetClipTest : public WidgetTest, public ::testing::WithParamInterface<ClipRow> {};

TEST_P(WidgetClipTest, ClipLeavesTheOverlapWithTheClipsArea) {
    const ClipRow& row = GetParam();
    auto clip = Root(1, "window");
    // The size is set so that ByAClipWithoutAnArea proves something: a 200 x 200 clip covers the
    // widget, yet without a click area it leaves nothing.
    clip->SetWidth(200);
    clip->SetHeight(200);
    for (const vector2df& p : row.clipArea) clip->AddPointToClickArea(p.X, p.Y);
    auto widget = Root(2);
    widget->SetWidth(100);
    widget->SetHeight(100);
    widget->SetClipWidget(row.clipName);
    // The clip is not updated by the test, so the widget's rebuild has to work with a clip that
    // has had no rebuild of its own.
    widget->UpdateMatrix();
    EXPECT_FLOAT_EQ(widget->GetScreenPolygon().GetArea(), row.area);
    const std::vector<vector2df> box = widget->GetRenderBox();
    ASSERT_EQ(box.size(), row.renderBox.size());
    // The comparison is by index, so the starting corner and the direction count as well as the
    // set of points.
    for (size_t i = 0; i < box.size(); ++i) EXPECT_THAT(box[i], IsPoint(row.renderBox[i].X, row.renderBox[i].Y)) << i;
    // What is left is drawn whole.
    if (row.area > 0) {
        // A convex outline of n corners splits into n - 2 triangles of three indices: four corners
        // give 6. An empty polygon has no such count, hence the condition.
        EXPECT_EQ(widget->GetScreenPolygon().indices.size(), 3 * (widget->GetScreenPolygon().vertices.size() - 2));
    }
}

// The render box starts where the widget's outline, followed from its top left by way of the top
// right, enters the clip. In ByTheClipsArea that is (100, 50), on the way down the right edge; at
// the widget's own corner it is (0, 32), on the way up the left edge. A name that no widget has
// means no clipping, while a clip that merely touches the widget leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, WidgetClipTest,
    ::testing::Values(
        ClipRow{"ByTheClipsArea", "window", Square(50, 50, 100), 50.0f * 50.0f, {{100, 50}, {100, 100}, {50, 100}, {50, 50}}},
        ClipRow{"ByAClipWithoutAnArea", "window", {}, 0.0f, {}},
        ClipRow{"ByANameTheSceneLacks", "door", Square(50, 50, 100), 100.0f * 100.0f, Square(0, 0, 100)},
        ClipRow{"AtTheWidgetsOwnTopLeftCorner", "window", Square(0, 0, 32), 32.0f * 32.0f, {{0, 32}, {0, 0}, {32, 0}, {32, 32}}},
        ClipRow{"SharingOnlyTheTopEdge", "window", Square(34, 0, 32), 32.0f * 32.0f, Square(34, 0, 32)},
        ClipRow{"HalfOfTheWidgetInARow", "window", Square(50, 0, 100), 50.0f * 100.0f, {{50, 0}, {100, 0}, {100, 100}, {50, 100}}},
        ClipRow{"TheWidgetsOwnOutline", "window", Square(0, 0, 100), 100.0f * 100.0f, Square(0, 0, 100)},
        ClipRow{"TouchingOnlyItsRightEdge", "window", Square(100, 0, 100), 0.0f, {}}),
    RowName());

// Two 64 x 64 widgets on a grid, overlapping by the share of the second's offset.
struct OverlapRow {
    const char* name;
    vector2df offset;
    // The shared part of the area must be strictly greater than this share, not equal to it.
    float fraction;
    bool overlaps;
};

class WidgetOverlapTest : public WidgetTest, public ::testing::WithParamInterface<OverlapRow> {};

TEST_P(WidgetOverlapTest, AnswersByTheSharedArea) {
    const OverlapRow& row = GetParam();
    auto a = Root(1), b = Root(2);
    for (const auto& widget : {a, b}) {
        widget->SetWidth(64);
        widget->SetHeight(64);
    }
    a->SetPosition({128, 64});
    b->SetPosition(vector2df(128, 64) + row.offset);
    a->UpdateMatrix();
    b->UpdateMatrix();
    EXPECT_EQ(WidgetIntersection(a.get(), b.get(), row.fraction), row.overlaps);
    // Both widgets have the same area, so swapping the arguments must not change the answer.
    EXPECT_EQ(WidgetIntersection(b.get(), a.get(), row.fraction), row.overlaps);
}

// An offset of (32, 0) leaves 32 * 64 of 64 * 64, exactly 0.5, which is above 0.49 but not above
// 0.5. An offset of (32, 16) leaves 32 * 48 = 1536 of 4096, or 0.375, between the limits 0.37 and
// 0.38. Touching edges or corners share no area, and 0 is not above 0.
INSTANTIATE_TEST_SUITE_P(Rows, WidgetOverlapTest,
                         ::testing::Values(OverlapRow{"HalfInARowAbove049", {32, 0}, 0.49f, true},
                                           OverlapRow{"HalfInARowNotAbove05", {32, 0}, 0.5f, false},
                                           OverlapRow{"HalfInARowNotAbove099", {32, 0}, 0.99f, false},
                                           OverlapRow{"HalfInAColumnNotAbove075", {0, 32}, 0.75f, false},
                                           OverlapRow{"QuarterOffsetOnBothAxes", {32, 16}, 0.37f, true},
                                           OverlapRow{"QuarterOffsetOnBothAxesNotAbove038", {32, 16}, 0.38f, false},
                                           OverlapRow{"SideBySideNotAboveNothing", {64, 0}, 0.0f, false},
                                           OverlapRow{"CornerToCornerNotAboveNothing", {64, 64}, 0.0f, false},
                                           OverlapRow{"OnEachOtherAbove099", {0, 0}, 0.99f, true}),
                         RowName());

TEST_F(WidgetGeometryTest, PolygonOverlapOfWidgets) {
    auto a = Root(1), b = Root(2);
    for (const auto& widget : {a, b}) {
        widget->SetWidth(10);
        widget->SetHeight(10);
    }
    b->SetPosition({5, 5});
    a->UpdateMatrix();
    b->UpdateMatrix();
    EXPECT_FLOAT_EQ(IntersectWidgets(a.get(), b.get()).GetArea(), 25.0f);
    EXPECT_EQ(IntersectWidgets(a.get(), nullptr).vertices.size(), 0u);
    EXPECT_TRUE(WidgetIntersection(a.get(), a.get(), 0.5f));
    EXPECT_FALSE(WidgetIntersection(a.get(), a.get(), 1.0f));  // strict
    // The overlap is 5 * 5 = 25 of 100, so 0.25 lies between the two limits tried here.
    EXPECT_TRUE(WidgetIntersection(a.get(), b.get(), 0.2f));
    EXPECT_FALSE(WidgetIntersection(a.get(), b.get(), 0.3f));
    EXPECT_FALSE(WidgetIntersection(a.get(), nullptr, 0.0f));
    // A click area takes the place of the quad.
    b->AddPointToClickArea(0, 0);
    b->AddPointToClickArea(1, 0);
    b->AddPointToClickArea(1, 1);
    // The new click area reaches the outline at a rebuild, which has to be forced because the
    // transform itself is unchanged.
    b->InvalidateMatrix();
    b->UpdateMatrix();
    // The triangle (0, 0), (1, 0), (1, 1) has half the area of a unit square; the 10 x 10 size no
    // longer matters.
    EXPECT_FLOAT_EQ(WidgetOutline(*b).GetArea(), 0.5f);
}

}  // namespace
