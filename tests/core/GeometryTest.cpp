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

TEST(Polygon, TriangulatesTheQuadIntoTheTwoKnownTriangles) {
    CPolygon quad = MakePolygon(kSquare);
    quad.Triangulate();
    EXPECT_EQ(quad.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

TEST(Polygon, AddVertexSkipsAPositionItHolds) {
    CPolygon polygon;
    EXPECT_TRUE(polygon.AddVertex({1, 2}));
    EXPECT_FALSE(polygon.AddVertex({1, 2}));
    EXPECT_TRUE(polygon.AddVertex({1, 2.001f}));
    ASSERT_EQ(polygon.vertices.size(), 2u);
    EXPECT_EQ(polygon.vertices[0].Pos, irr::core::vector3df(1, 2, 500));
    EXPECT_EQ(polygon.vertices[0].Normal, irr::core::vector3df(0, 0, -1));
    EXPECT_EQ(polygon.vertices[0].Color.color, 0xFFFFFFFFu);
    polygon.SetVertexColor(irr::video::SColor(0x80FF0000));
    EXPECT_EQ(polygon.vertices[1].Color.color, 0x80FF0000u);
}

struct InsideCase {
    std::string name;
    TPoints polygon;
    vector2df point;
    bool inside;
};

class PointInside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(PointInside, CrossingRule) {
    const InsideCase& c = GetParam();
    EXPECT_EQ(PointInPolygon(uint32_t(c.polygon.size()), c.polygon.data(), c.point), c.inside);
    EXPECT_EQ(PointInCPolygon(MakePolygon(c.polygon), c.point), c.inside);
}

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

struct ClipCase {
    std::string name;
    TPoints subject, clip;
    size_t vertices;
    float area;
};

class Clip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clip, IntersectionOutline) {
    const ClipCase& c = GetParam();
    const CPolygon result = ClipPolygons(MakePolygon(c.subject), MakePolygon(c.clip));
    EXPECT_EQ(result.vertices.size(), c.vertices);
    EXPECT_NEAR(result.GetArea(), c.area, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Clip,
    ::testing::Values(
        ClipCase{"OverlappingSquares", kSquare, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}, 4, 25},
        ClipCase{"SquareCutsTriangle", kSquare, {{5, -5}, {15, 5}, {5, 5}}, 4, 25},
        ClipCase{"TriangleAcrossOneEdge", kSquare, {{2, 2}, {8, 2}, {8, 20}}, 4, 37.3333f},
        ClipCase{"ConcaveByBar", kConcaveL, {{-1, 6}, {11, 6}, {11, 8}, {-1, 8}}, 4, 10},
        ClipCase{"Identical", kSquare, kSquare, 4, 100},
        // Opposite directions trace part of the clip polygon's outside: the subject less the quarter.
        ClipCase{"OppositeDirections", kSquare, Reversed({{5, 5}, {15, 5}, {15, 15}, {5, 15}}), 6, 75},
        ClipCase{"Disjoint", kSquare, {{20, 20}, {30, 20}, {30, 30}, {20, 30}}, 0, 0},
        ClipCase{"EmptySubject", {}, kSquare, 0, 0}, ClipCase{"EmptyClip", kSquare, {}, 0, 0},
        ClipCase{"TwoVertexClip", kSquare, kTwoPoints, 0, 0}, ClipCase{"TwoVertexSubject", kTwoPoints, kSquare, 0, 0}),
    VE::Test::RowName());

TEST(Clip, OverlapOfSquaresIsTheSharedQuarter) {
    const CPolygon result = ClipPolygons(MakePolygon(kSquare), MakePolygon({{5, 5}, {15, 5}, {15, 15}, {5, 15}}));
    EXPECT_TRUE(result.indices.empty());
    for (const auto& v : result.vertices) {
        EXPECT_TRUE((v.Pos.X == 5 || v.Pos.X == 10) && (v.Pos.Y == 5 || v.Pos.Y == 10)) << v.Pos.X << "," << v.Pos.Y;
    }
}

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
    m *= shift;
    EXPECT_EQ(m.TransformPoint(1, 1), vector2df(3, 4));
    m.SetIdentity();
    EXPECT_EQ(m.TransformPoint(7, 8), vector2df(7, 8));
}

struct LineCase {
    std::string name;
    vector2df p1, p2;
    int result;
    vector2df e1, e2;
};

class LineClip : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineClip, CohenSutherland) {
    const LineCase& c = GetParam();
    vector2df p1 = c.p1, p2 = c.p2;
    ASSERT_EQ(ClipLineToRect(p1, p2, irr::core::rectf(0, 0, 100, 100)), c.result);
    if (c.result != 0) return;
    EXPECT_NEAR(p1.X, c.e1.X, 1e-4);
    EXPECT_NEAR(p1.Y, c.e1.Y, 1e-4);
    EXPECT_NEAR(p2.X, c.e2.X, 1e-4);
    EXPECT_NEAR(p2.Y, c.e2.Y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineClip,
    ::testing::Values(LineCase{"LeftEnd", {-10, 50}, {50, 50}, 0, {0, 50}, {50, 50}},
                      LineCase{"WhollyLeft", {-10, -10}, {-5, 50}, -1, {}, {}},
                      LineCase{"RightEndExclusive", {50, 50}, {150, 50}, 0, {50, 50}, {99, 50}},
                      LineCase{"Inside", {10, 10}, {20, 30}, 0, {10, 10}, {20, 30}},
                      LineCase{"Diagonal", {-50, -50}, {50, 50}, 0, {0, 0}, {50, 50}},
                      LineCase{"CornerMeetsOtherEnd", {-10, -10}, {0, 50}, 0, {0, 50}, {0, 50}}),
    VE::Test::RowName());

TEST(LineClip, OutCodes) {
    const irr::core::rectf rect(0, 0, 100, 100);
    EXPECT_EQ(ComputeOutCode(rect, 50, 50), 0);
    EXPECT_EQ(ComputeOutCode(rect, 99, 99), 0);
    EXPECT_EQ(ComputeOutCode(rect, 100, 50), OUT_RIGHT);
    EXPECT_EQ(ComputeOutCode(rect, -1, 100), OUT_LEFT + OUT_BOTTOM);
    EXPECT_EQ(ComputeOutCode(rect, 50, -1), OUT_TOP);
}
