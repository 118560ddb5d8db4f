/*
 * Checks the plane geometry: polygons with their area, triangles, point test and intersection,
 * then the 3x3 matrix and the clipping of a line to a rectangle. Most checks are tables of named
 * rows run through one parameterized test each, with single tests for details a table does not
 * show. Screen coordinates are used throughout, y growing downwards, and the direction of an
 * outline matters, since only clockwise rings are fully triangulated. The clipping tests do not
 * fix the order of the resulting corners; they check count and area and let ValidWithin judge the
 * outline.
 */
#include "core/LineClipping.h"
#include "core/Matrix3.h"
#include "core/Polygon.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace VE;
using irr::core::vector2df;

namespace {

using TPoints = std::vector<vector2df>;

// Goes through AddVertex, which drops a position already held, so a list with repeated points
// would give fewer vertices than it has entries.
CPolygon MakePolygon(const TPoints& points) {
    CPolygon polygon;
    for (const auto& p : points) polygon.AddVertex(p);
    return polygon;
}

TPoints Reversed(TPoints points) {
    std::reverse(points.begin(), points.end());
    return points;
}

// Clockwise on the screen (y downwards).
const TPoints kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const TPoints kSquareCcw = Reversed(kSquare);
// An L: the square with its lower right quarter cut away.
const TPoints kConcaveL = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
const TPoints kTriangle = {{0, 0}, {10, 0}, {0, 10}};
const TPoints kCollinear = {{0, 0}, {5, 0}, {10, 0}};
const TPoints kTwoPoints = {{0, 0}, {10, 10}};

// Adds up the areas of the index triples. GetArea gives a positive area for either direction, so
// overlapping or flipped triangles add to the sum instead of cancelling out. The bound i + 2 keeps
// an empty index list from being read.
float TrianglesArea(const CPolygon& polygon) {
    float total = 0;
    for (size_t i = 0; i + 2 < polygon.indices.size(); i += 3) {
        CPolygon triangle;
        for (size_t k = 0; k < 3; ++k) triangle.vertices.push_back(polygon.vertices[polygon.indices[i + k]]);
        total += triangle.GetArea();
    }
    return total;
}

}  // namespace

// One shape with its expected area and number of ears. The area does not depend on direction, but
// the ears do: the square gives 2 triangles clockwise and none counter-clockwise, with area 100
// both times. A full triangulation of n corners has n - 2 triangles, so the L with 6 corners gives
// 4.
struct ShapeCase {
    std::string name;
    TPoints points;
    float area;
    size_t triangles;
    bool covers;  // the ears tile the whole shape
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreaAndEarClipping) {
    const ShapeCase& c = GetParam();
    CPolygon polygon = MakePolygon(c.points);
    EXPECT_FLOAT_EQ(polygon.GetArea(), c.area);
    polygon.Triangulate();
    ASSERT_EQ(polygon.indices.size(), 3 * c.triangles);
    for (uint16_t index : polygon.indices) EXPECT_LT(index, polygon.vertices.size());
    // The ears of a clockwise ring cover it exactly.
    if (c.covers) {
        EXPECT_FLOAT_EQ(TrianglesArea(polygon), c.area);
    }
}

// Three points in a row still give one triangle, of area 0: a corner without any turn is accepted
// as an ear.
INSTANTIATE_TEST_SUITE_P(
    Table, Shapes,
    ::testing::Values(ShapeCase{"ConvexClockwise", kSquare, 100, 2, true},
                      ShapeCase{"ConvexCounterClockwise", kSquareCcw, 100, 0, false},
                      ShapeCase{"ConcaveClockwise", kConcaveL, 75, 4, true},
                      // Only the reflex corner turns the accepted way; then every corner fails.
                      ShapeCase{"ConcaveCounterClockwise", Reversed(kConcaveL), 75, 1, false},
                      ShapeCase{"TriangleClockwise", kTriangle, 50, 1, true},
                      ShapeCase{"Collinear", kCollinear, 0, 1, false}, ShapeCase{"TwoVertices", kTwoPoints, 0, 0, false},
                      ShapeCase{"Empty", {}, 0, 0, false}),
    VE::Test::RowName());

// The ears are cut as a fan from vertex 0, and the exact index order is part of the expectation.
TEST(Polygon, TriangulatesTheQuadIntoTheTwoKnownTriangles) {
    CPolygon quad = MakePolygon(kSquare);
    quad.Triangulate();
    EXPECT_EQ(quad.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

TEST(Polygon, AddVertexSkipsAPositionItHolds) {
    CPolygon polygon;
    EXPECT_TRUE(polygon.AddVertex({1, 2}));
    EXPECT_FALSE(polygon.AddVertex({1, 2}));
    // A thousandth apart already counts as another position, so any tolerance in the comparison
    // must be smaller than that.
    EXPECT_TRUE(polygon.AddVertex({1, 2.001f}));
    ASSERT_EQ(polygon.vertices.size(), 2u);
    // AddVertex takes only x and y; depth 500, the normal towards negative z and opaque white are
    // filled in for each new vertex.
    EXPECT_EQ(polygon.vertices[0].Pos, irr::core::vector3df(1, 2, 500));
    EXPECT_EQ(polygon.vertices[0].Normal, irr::core::vector3df(0, 0, -1));
    EXPECT_EQ(polygon.vertices[0].Color.color, 0xFFFFFFFFu);
    polygon.SetVertexColor(irr::video::SColor(0x80FF0000));
    // Read from the second vertex, to show that the colour does not stop at the first.
    EXPECT_EQ(polygon.vertices[1].Color.color, 0x80FF0000u);
}

struct InsideCase {
    std::string name;
    TPoints polygon;
    vector2df point;
    bool inside;
};

// Runs each row through both point tests, the one on a plain array and the one on a polygon's
// vertices, which must agree.
class PointInside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(PointInside, CrossingRule) {
    const InsideCase& c = GetParam();
    EXPECT_EQ(PointInPolygon(uint32_t(c.polygon.size()), c.polygon.data(), c.point), c.inside);
    EXPECT_EQ(PointInCPolygon(MakePolygon(c.polygon), c.point), c.inside);
}

// The edges are half open: left and bottom belong to the shape, top and right do not. Of two
// squares stacked at y = 10, a point on the shared edge therefore lies in the upper one only. The
// notch point (7, 7) is inside the bounding box of the L but in the quarter cut away.
INSTANTIATE_TEST_SUITE_P(
    Table, PointInside,
    ::testing::Values(InsideCase{"Centre", kSquare, {5, 5}, true}, InsideCase{"TopEdgeExcluded", kSquare, {5, 0}, false},
                      InsideCase{"BottomEdgeIncluded", kSquare, {5, 10}, true},
                      InsideCase{"LeftEdgeIncluded", kSquare, {0, 5}, true},
                      InsideCase{"RightEdgeExcluded", kSquare, {10, 5}, false},
                      InsideCase{"CounterClockwiseAlike", kSquareCcw, {5, 5}, true},
                      InsideCase{"ConcaveNotch", kConcaveL, {7, 7}, false}, InsideCase{"ConcaveArm", kConcaveL, {2, 8}, true},
                      InsideCase{"Outside", kTriangle, {8, 8}, false}, InsideCase{"Empty", {}, {0, 0}, false},
                      InsideCase{"Degenerate", kCollinear, {5, 0}, false}),
    VE::Test::RowName());

// Two outlines with the corner count and area of their intersection; 0 and 0 stand for no overlap,
// which includes outlines that merely touch.
struct ClipCase {
    std::string name;
    TPoints subject, clip;
    size_t vertices;
    float area;
};

namespace {

TPoints Moved(TPoints points, float dx, float dy) {
    for (auto& p : points) p += vector2df(dx, dy);
    return points;
}

// Corners run clockwise from the top left, provided width and height are positive.
TPoints Box(float left, float top, float width, float height) {
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

// A rotated square: its corners on the middles of kSquare's edges.
const TPoints kDiamond = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
const TPoints kWidget = Box(100, 100, 64, 64);

// Twice the signed area of the triangle o, a, b; the sign tells on which side of the line from o
// to a the point b lies. For (0, 0), (10, 0), (0, 10) it is 100, positive for a clockwise turn on
// the screen. The floats are widened before subtracting, so the differences are not rounded to
// float.
double Cross(const vector2df& o, const vector2df& a, const vector2df& b) {
    return (double(a.X) - o.X) * (double(b.Y) - o.Y) - (double(a.Y) - o.Y) * (double(b.X) - o.X);
}

// Projects p onto the line and clamps the position t to the segment, so beyond an end the distance
// to that end counts. For p = (15, 5) and the segment (0, 0) to (10, 0), t is 1.5, clamped to 1,
// and the distance is about 7.07. A segment of length 0 is treated as its point a, which avoids
// dividing by zero.
double DistanceToSegment(const vector2df& p, const vector2df& a, const vector2df& b) {
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, length2 = dx * dx + dy * dy;
    const double t = length2 == 0 ? 0 : std::clamp(((double(p.X) - a.X) * dx + (double(p.Y) - a.Y) * dy) / length2, 0.0, 1.0);
    return std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y);
}

// The edges are tested first because PointInPolygon leaves out the top and right ones: (5, 0) on
// kSquare would otherwise count as outside. The tolerance of 1e-3 allows for rounding in computed
// intersection points.
bool InsideOrOn(const TPoints& polygon, const vector2df& p) {
    for (size_t i = 0; i < polygon.size(); ++i)
        if (DistanceToSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]) <= 1e-3) return true;
    return PointInPolygon(uint32_t(polygon.size()), polygon.data(), p);
}

// True for a crossing, a touch or an overlap. A real crossing has the ends of each segment
// strictly on opposite sides of the other. Overlapping segments on one line, such as (0, 0) to
// (10, 0) and (5, 0) to (15, 0), have only zero cross products and are found by an end lying on
// the other segment.
bool SegmentsMeet(const vector2df& a, const vector2df& b, const vector2df& c, const vector2df& d) {
    const double o1 = Cross(a, b, c), o2 = Cross(a, b, d), o3 = Cross(c, d, a), o4 = Cross(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    return DistanceToSegment(c, a, b) <= 1e-6 || DistanceToSegment(d, a, b) <= 1e-6 ||
           DistanceToSegment(a, c, d) <= 1e-6 || DistanceToSegment(b, c, d) <= 1e-6;
}

// An outline that runs clockwise on the screen without touching itself, each of its corners
// and the middle of each of its edges inside or on both polygons, and whose ears tile it.
::testing::AssertionResult ValidWithin(const CPolygon& result, const TPoints& first, const TPoints& second) {
    TPoints ring;
    for (const auto& v : result.vertices) ring.emplace_back(v.Pos.X, v.Pos.Y);
    const size_t n = ring.size();
    // An empty result passes here; the callers' comparison of the area catches one that should not
    // be empty.
    if (n == 0) return ::testing::AssertionSuccess();
    if (n < 3) return ::testing::AssertionFailure() << n << " vertices";
    double twiceArea = 0;
    // The shoelace sum, positive for a clockwise ring with y downwards: the quarter from (5, 5) to
    // (10, 10) gives 50, twice its area.
    for (size_t i = 0; i < n; ++i) twiceArea += double(ring[i].X) * ring[(i + 1) % n].Y - double(ring[(i + 1) % n].X) * ring[i].Y;
    if (twiceArea <= 0) return ::testing::AssertionFailure() << "not clockwise on the screen";
    for (size_t i = 0; i < n; ++i) {
        // Corners alone would not do for concave shapes: (10, 5) and (5, 10) both lie on the L,
        // but the middle of the line between them, (7.5, 7.5), is in the notch.
        const vector2df &a = ring[i], &b = ring[(i + 1) % n], middle = (a + b) / 2;
        for (const vector2df& p : {a, middle})
            if (!InsideOrOn(first, p) || !InsideOrOn(second, p))
                return ::testing::AssertionFailure() << "(" << p.X << ", " << p.Y << ") lies outside";
        for (size_t j = i + 2; j < n; ++j) {
            // Neighbouring edges share a corner and would always meet. Starting at i + 2 skips the
            // next edge, and this skips the last edge against the first: with 4 corners only the
            // pairs 0-2 and 1-3 are compared.
            if ((j + 1) % n == i) continue;
            if (SegmentsMeet(a, b, ring[j], ring[(j + 1) % n]))
                return ::testing::AssertionFailure() << "edges " << i << " and " << j << " meet";
        }
    }
    // Triangulate changes the polygon, so it works on a copy.
    CPolygon triangulated = result;
    triangulated.Triangulate();
    if (std::fabs(TrianglesArea(triangulated) - result.GetArea()) > 0.01f)
        return ::testing::AssertionFailure() << "the ears cover " << TrianglesArea(triangulated);
    return ::testing::AssertionSuccess();
}

}  // namespace

class Clip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clip, IntersectionOutline) {
    const ClipCase& c = GetParam();
    const CPolygon result = ClipPolygons(MakePolygon(c.subject), MakePolygon(c.clip));
    EXPECT_EQ(result.vertices.size(), c.vertices);
    EXPECT_NEAR(result.GetArea(), c.area, 0.01f);
    EXPECT_TRUE(ValidWithin(result, c.subject, c.clip));
}

// The other way round the intersection is the same.
TEST_P(Clip, EitherPolygonMayBeTheSubject) {
    const ClipCase& c = GetParam();
    const CPolygon result = ClipPolygons(MakePolygon(c.clip), MakePolygon(c.subject));
    // Here the number of vertices is left open; only the area and a valid outline are asked for.
    EXPECT_NEAR(result.GetArea(), c.area, 0.01f);
    EXPECT_TRUE(ValidWithin(result, c.subject, c.clip));
}

// The areas can be worked out by hand. In TriangleAcrossOneEdge the triangle has area 54; its
// slanted side crosses y = 10 at x = 4.667, so a tip 3.333 wide and 10 high, area 16.667, is cut
// off and 37.333 stays.
INSTANTIATE_TEST_SUITE_P(
    Table, Clip,
    ::testing::Values(
        ClipCase{"OverlappingSquares", kSquare, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}, 4, 25},
        ClipCase{"SquareCutsTriangle", kSquare, {{5, -5}, {15, 5}, {5, 5}}, 4, 25},
        ClipCase{"TriangleAcrossOneEdge", kSquare, {{2, 2}, {8, 2}, {8, 20}}, 4, 37.3333f},
        ClipCase{"ConcaveByBar", kConcaveL, {{-1, 6}, {11, 6}, {11, 8}, {-1, 8}}, 4, 10},
        ClipCase{"OneInsideTheOther", kSquare, Box(2, 2, 2, 2), 4, 4},
        ClipCase{"Identical", kSquare, kSquare, 4, 100},
        ClipCase{"EqualFromAnotherCorner", kSquare, {{10, 10}, {0, 10}, {0, 0}, {10, 0}}, 4, 100},
        // Whichever way each runs round.
        ClipCase{"OppositeDirections", kSquare, Reversed({{5, 5}, {15, 5}, {15, 15}, {5, 15}}), 4, 25},
        ClipCase{"BothCounterClockwise", kSquareCcw, Reversed({{5, 5}, {15, 5}, {15, 15}, {5, 15}}), 4, 25},
        ClipCase{"Disjoint", kSquare, {{20, 20}, {30, 20}, {30, 30}, {20, 30}}, 0, 0},
        // Outlines that meet at corners or along edges.
        ClipCase{"SharedCornerOnly", kSquare, Box(10, 10, 10, 10), 0, 0},
        ClipCase{"SharedEdgeOnly", kSquare, Box(10, 0, 10, 10), 0, 0},
        ClipCase{"PartOfAnEdgeOnly", kSquare, Box(10, 2, 10, 6), 0, 0},
        ClipCase{"PartiallySharedEdge", kSquare, Box(5, 0, 10, 5), 4, 25},
        ClipCase{"HalfOverlapInARow", kWidget, Moved(kWidget, 32, 0), 4, 2048},
        ClipCase{"HalfOverlapInAColumn", kWidget, Moved(kWidget, 0, 32), 4, 2048},
        ClipCase{"AtTheTopLeftCorner", kWidget, Box(100, 100, 32, 32), 4, 1024},
        ClipCase{"SharingOnlyTheTopEdge", kWidget, Box(116, 100, 32, 32), 4, 1024},
        ClipCase{"TriangleInACorner", kSquare, {{0, 0}, {10, 5}, {5, 10}}, 3, 37.5f},
        ClipCase{"TriangleTouchingACorner", kSquare, {{10, 10}, {20, 10}, {10, 20}}, 0, 0},
        ClipCase{"DiamondOnTheEdgeMiddles", kSquare, kDiamond, 4, 50},
        ClipCase{"DiamondsSharingAnEdge", kDiamond, Moved(kDiamond, 5, -5), 0, 0},
        ClipCase{"DiamondsHalfOverlapping", kDiamond, Moved(kDiamond, 2.5f, 2.5f), 4, 25},
        ClipCase{"SquareInTheConcaveNotch", kConcaveL, Box(5, 5, 10, 10), 0, 0},
        ClipCase{"TriangleInTheConcaveNotch", kConcaveL, {{5, 5}, {10, 8}, {8, 10}}, 0, 0},
        ClipCase{"TriangleAtTheConcaveCorner", kConcaveL, {{5, 5}, {2, 5}, {5, 2}}, 3, 4.5f},
        ClipCase{"EmptySubject", {}, kSquare, 0, 0}, ClipCase{"EmptyClip", kSquare, {}, 0, 0},
        ClipCase{"TwoVertexClip", kSquare, kTwoPoints, 0, 0}, ClipCase{"TwoVertexSubject", kTwoPoints, kSquare, 0, 0}),
    VE::Test::RowName());

TEST(Clip, OverlapOfSquaresIsTheSharedQuarter) {
    const CPolygon result = ClipPolygons(MakePolygon(kSquare), MakePolygon({{5, 5}, {15, 5}, {15, 15}, {5, 15}}));
    // The outline comes back without triangles, so whoever wants to draw it has to triangulate it
    // first.
    EXPECT_TRUE(result.indices.empty());
    for (const auto& v : result.vertices) {
        EXPECT_TRUE((v.Pos.X == 5 || v.Pos.X == 10) && (v.Pos.Y == 5 || v.Pos.Y == 10)) << v.Pos.X << "," << v.Pos.Y;
    }
}

// When one polygon lies wholly within the other, the result is the inner one with its first vertex
// and indices unchanged, in either argument order. Only the inner one is triangulated here, so the
// indices can come from nowhere else.
TEST(Clip, ContainedPolygonIsCopiedWithItsIndices) {
    CPolygon inner = MakePolygon({{2, 2}, {4, 2}, {4, 4}, {2, 4}});
    inner.Triangulate();
    const CPolygon outer = MakePolygon(kSquare);
    for (const CPolygon& result : {ClipPolygons(outer, inner), ClipPolygons(inner, outer)}) {
        ASSERT_EQ(result.vertices.size(), 4u);
        EXPECT_EQ(result.vertices[0].Pos, inner.vertices[0].Pos);
        EXPECT_EQ(result.indices, inner.indices);
    }
}

// Each Set call replaces the whole matrix: after the translation nothing of the rotation is left,
// or (1, 1) would land on (2, 5) instead of (4, 5).
TEST(Matrix3, TransformsRowVectorsFromTheLeft) {
    TMatrix3 m;
    m.SetRotation(float(M_PI / 2));
    vector2df p = m.TransformPoint(1, 0);
    EXPECT_NEAR(p.X, 0, 1e-6);
    EXPECT_NEAR(p.Y, 1, 1e-6);
    m.SetTranslation(3, 4);
    EXPECT_EQ(m.TransformPoint(1, 1), vector2df(4, 5));
    m.SetScale(2, 3);
    TMatrix3 shift;
    shift.SetTranslation(1, 1);
    // The left matrix applies first: (1, 1) is scaled to (2, 3), then shifted to (3, 4). The other
    // order would give (4, 6).
    m *= shift;
    EXPECT_EQ(m.TransformPoint(1, 1), vector2df(3, 4));
    m.SetIdentity();
    EXPECT_EQ(m.TransformPoint(7, 8), vector2df(7, 8));
}

// A line, the expected return value and the expected ends. The result is 0 when some of the line
// is kept and -1 when none is; the ends are compared only for 0, so a rejected row leaves them
// empty.
struct LineCase {
    std::string name;
    vector2df p1, p2;
    int result;
    vector2df e1, e2;
};

class LineClip : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineClip, CohenSutherland) {
    const LineCase& c = GetParam();
    // Copies, because the clipping moves the ends in place and the row is constant.
    vector2df p1 = c.p1, p2 = c.p2;
    ASSERT_EQ(ClipLineToRect(p1, p2, irr::core::rectf(0, 0, 100, 100)), c.result);
    if (c.result != 0) return;
    EXPECT_NEAR(p1.X, c.e1.X, 1e-4);
    EXPECT_NEAR(p1.Y, c.e1.Y, 1e-4);
    EXPECT_NEAR(p2.X, c.e2.X, 1e-4);
    EXPECT_NEAR(p2.Y, c.e2.Y, 1e-4);
}

// A right bound of 100 clips to 99, the last position inside. In the last row the line reaches the
// rectangle only at its end (0, 50), so it is kept as a line of length 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LineClip,
    ::testing::Values(LineCase{"LeftEnd", {-10, 50}, {50, 50}, 0, {0, 50}, {50, 50}},
                      LineCase{"WhollyLeft", {-10, -10}, {-5, 50}, -1, {}, {}},
                      LineCase{"RightEndExclusive", {50, 50}, {150, 50}, 0, {50, 50}, {99, 50}},
                      LineCase{"Inside", {10, 10}, {20, 30}, 0, {10, 10}, {20, 30}},
                      LineCase{"Diagonal", {-50, -50}, {50, 50}, 0, {0, 0}, {50, 50}},
                      LineCase{"CornerMeetsOtherEnd", {-10, -10}, {0, 50}, 0, {0, 50}, {0, 50}}),
    VE::Test::RowName());

// Left and top bounds belong to the rectangle, right and bottom do not: 99 is inside, 100 is out.
// A point beyond two sides gets the sum of both codes.
TEST(LineClip, OutCodes) {
    const irr::core::rectf rect(0, 0, 100, 100);
    EXPECT_EQ(ComputeOutCode(rect, 50, 50), 0);
    EXPECT_EQ(ComputeOutCode(rect, 99, 99), 0);
    EXPECT_EQ(ComputeOutCode(rect, 100, 50), OUT_RIGHT);
    EXPECT_EQ(ComputeOutCode(rect, -1, 100), OUT_LEFT + OUT_BOTTOM);
    EXPECT_EQ(ComputeOutCode(rect, 50, -1), OUT_TOP);
}
