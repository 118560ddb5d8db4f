// The distortion mesh: its grid, the weights the click area gives, the waves, and how it
// takes the place of the widget's own picture.

#include "scenery/WidgetTestSupport.h"
#include "scenery/animator/DistortAnimator.h"

#include <cmath>

using namespace VE;
using namespace VE::Test;
using irr::core::vector3df;

namespace {

// Gives each test a visible, opaque widget with its top left corner at (100, 50) and a size of 200
// x 100, plus the recording sprite behind its picture, which counts the mesh draws and keeps the
// last vertices.
class DistortAnimatorTest : public WidgetTest {
protected:
    void SetUp() override {
        widget = Root(1, "pond");
        widget->SetPosition({100, 50});
        widget->SetWidth(200);
        widget->SetHeight(100);
        widget->SetColor(TColor_t{255, 255, 255, 255});
        widget->SetImage(AddTexture(7, "pond"));
        sprite = SpriteOf("pond");
    }
    // Answers null when the grid is refused, so tests that expect a refusal compare the result
    // before using it.
    CDistortAnimator* Add(uint32_t rows, uint32_t columns) {
        return AddDistortAnimator(widget.get(), rows, columns);
    }

    std::shared_ptr<CWidget> widget;
    std::shared_ptr<RecordingSprite> sprite;
};

// A grid counts vertices, not cells: indices is (rows - 1) x (columns - 1) x 6, so 3 x 5 gives 2 x
// 4 x 6 = 48.
struct TGrid {
    uint32_t rows, columns;
    size_t indices;
};

class DistortGridTest : public DistortAnimatorTest, public ::testing::WithParamInterface<TGrid> {};

TEST_P(DistortGridTest, TwoTrianglesPerCell) {
    const TGrid grid = GetParam();
    const CDistortAnimator* mesh = Add(grid.rows, grid.columns);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetIndices().size(), grid.indices);
    // With a single row or column there is no cell to fill, and then the vertices are left out as
    // well.
    EXPECT_EQ(mesh->GetVertices().size(), grid.indices ? size_t(grid.rows) * grid.columns : 0u);
}

// 256 x 256 makes 65536 vertices, the most that 16-bit indices can address.
INSTANTIATE_TEST_SUITE_P(Grids, DistortGridTest,
                         ::testing::Values(TGrid{2, 2, 6}, TGrid{3, 5, 48}, TGrid{256, 256, 255u * 255u * 6},
                                           TGrid{1, 5, 0}, TGrid{5, 1, 0}),
                         [](const auto& info) {
                             return std::to_string(info.param.rows) + "x" + std::to_string(info.param.columns);
                         });

TEST_F(DistortAnimatorTest, CellsAreCutFromTheTopRightCorner) {
    const CDistortAnimator* mesh = Add(3, 4);
    const std::vector<uint16_t> firstCell(mesh->GetIndices().begin(), mesh->GetIndices().begin() + 6);
    // Vertices are numbered row by row, so with 4 columns the first cell has the corners 0, 1, 4
    // and 5. Both triangles start at its top right corner, 1, and share the diagonal from 1 to 4.
    // The last cell repeats the pattern with 6, 7, 10 and 11.
    EXPECT_EQ(firstCell, (std::vector<uint16_t>{1, 4, 0, 1, 5, 4}));
    const std::vector<uint16_t> lastCell(mesh->GetIndices().end() - 6, mesh->GetIndices().end());
    EXPECT_EQ(lastCell, (std::vector<uint16_t>{7, 10, 6, 7, 11, 10}));
}

TEST_F(DistortAnimatorTest, TextureCoordinatesSpanTheSpritesRectangle) {
    sprite->textureRect = irr::core::rectf(0.25f, 0.5f, 0.75f, 1.0f);
    const CDistortAnimator* mesh = Add(3, 5);
    EXPECT_EQ(mesh->GetVertices()[0].TCoords, irr::core::vector2df(0.25f, 0.5f));
    // Vertex 7 of a 3 x 5 grid is row 1, column 2, the middle of the mesh: 0.25 + 0.5 x 2/4 = 0.5
    // across and 0.5 + 0.5 x 1/2 = 0.75 down.
    EXPECT_EQ(mesh->GetVertices()[7].TCoords, irr::core::vector2df(0.5f, 0.75f));
    EXPECT_EQ(mesh->GetVertices()[14].TCoords, irr::core::vector2df(0.75f, 1.0f));
}

TEST_F(DistortAnimatorTest, GridsBeyondSixteenBitIndicesAreRefused) {
    EXPECT_NE(Add(256, 256), nullptr);
    EXPECT_EQ(Add(257, 256), nullptr);
    // In 32 bits this product wraps to 0, so a limit checked on the narrow product would let the
    // grid through.
    EXPECT_EQ(Add(65536, 65536), nullptr);  // the product overflows 32 bits
    // Only the first mesh was attached; a refused grid leaves the widget as it was.
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);
    EXPECT_TRUE(Logged({true, "AddDistortAnimator: a grid of 257 x 256 vertices is more than 65536; nothing added "
                              "to widget pond"}));
    EXPECT_EQ(AddDistortAnimator(nullptr, 4, 4), nullptr);
}

TEST_F(DistortAnimatorTest, AddingTurnsFilteringOnForTheWidgetAlone) {
    // Both fields start opposite to the expected result, so the test sees that each of them is
    // written.
    widget->i_tex_filter = true;
    widget->tex_filter = ETextureFilteringMode::Off;
    Add(4, 4);
    EXPECT_EQ(widget->tex_filter, ETextureFilteringMode::On);
    EXPECT_FALSE(widget->i_tex_filter);
}

TEST_F(DistortAnimatorTest, WeightsComeFromTheClickAreaAtAttachment) {
    // The left half of the widget is its click area.
    for (const auto& [x, y] : {std::pair{-1.0f, -1.0f}, {110.0f, -1.0f}, {110.0f, 101.0f}, {-1.0f, 101.0f}})
        widget->AddPointToClickArea(x, y);
    widget->InvalidateMatrix();
    const CDistortAnimator* mesh = Add(2, 3);
    // The three columns lie at 0, 100 and 200 in the widget, and the area ends at 110, so only the
    // last column gets weight 0. The area reaches one unit beyond the widget's edges, which keeps
    // the border vertices clear of the outline.
    EXPECT_EQ(mesh->GetWeights(), (std::vector<float>{1, 1, 0, 1, 1, 0}));
    // Moving the widget later changes no weight.
    widget->SetPosition({400, 300});
    EXPECT_EQ(mesh->GetWeights(), (std::vector<float>{1, 1, 0, 1, 1, 0}));
}

TEST_F(DistortAnimatorTest, InvisibleWidgetGetsNoRipple) {
    widget->SetVisible(false);
    const CDistortAnimator* mesh = Add(3, 3);
    // All nine vertices weigh 0, although the same widget would be hit when visible.
    EXPECT_EQ(mesh->GetWeights(), std::vector<float>(9, 0.0f));
}

struct TWave {
    const char* name;
    float p1, p2, p3, p4;
    uint64_t time;
    float expectedX;  // the point (10, 0) pushed along x by an emitter at the origin
};

// The rows agree with a push of p2 times a cosine, p1 being radians per second. At p1 = pi, 1000
// ms is half a period, so the push of 5 turns to -5 and the point goes to 5. The distance times p4
// counts as seconds too: 10 x 0.1 gives the same half period at time 0.
class WaveTest : public ::testing::TestWithParam<TWave> {};

TEST_P(WaveTest, PushesThePointAlongTheLineFromTheEmitter) {
    const TWave wave = GetParam();
    const CDistortAnimator::TEmitter emitter{0, 0, 500, wave.p1, wave.p2, wave.p3, wave.p4};
    const vector3df moved = CDistortAnimator::Displace({10, 0, 500}, emitter, wave.time, 1.0f);
    EXPECT_NEAR(moved.X, wave.expectedX, 0.001f);
    EXPECT_FLOAT_EQ(moved.Y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Waves, WaveTest,
    ::testing::Values(TWave{"FullAmplitudeAtRest", 0, 5, 1, 0, 0, 15},
                      TWave{"HalfPeriodPullsBack", 3.14159265f, 5, 1, 0, 1000, 5},
                      TWave{"DelayShiftsThePhase", 3.14159265f, 5, 1, 0.1f, 0, 5},
                      TWave{"FallOffOfTwoDoublesWithoutDelay", 0, 5, 2, 0, 0, 20},
                      TWave{"FallOffShrinksWithDistance", 0, 5, 2, 0.5f, 0, 12},
                      TWave{"FallOffOfOneIsOff", 0, 5, 1, 0.5f, 0, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wave, WeightScalesTheDisplacementAndTheCentreStays) {
    const CDistortAnimator::TEmitter emitter{0, 0, 500, 0, 5, 1, 0};
    EXPECT_FLOAT_EQ(CDistortAnimator::Displace({10, 0, 500}, emitter, 0, 0.0f).X, 10.0f);
    // Half the weight gives half the push: 10 + 5 x 0.5 = 12.5.
    EXPECT_FLOAT_EQ(CDistortAnimator::Displace({10, 0, 500}, emitter, 0, 0.5f).X, 12.5f);
    // A point on the emitter has no direction to be pushed in, so it must come back unchanged.
    EXPECT_EQ(CDistortAnimator::Displace({0, 0, 500}, emitter, 0, 1.0f), vector3df(0, 0, 500));
}

TEST_F(DistortAnimatorTest, MeshTakesThePlaceOfTheWidgetsPicture) {
    CDistortAnimator* mesh = Add(3, 3);
    // The emitter is placed in the widget's own coordinates, level with the centre vertex at (100,
    // 50), so the push is purely horizontal: 100 + 100 + 10 = 210. Its z is filled in as 500, the
    // depth of the vertices, which keeps the push in their plane.
    mesh->AddEmitter(0, 50, 0, 10, 1, 0);
    EXPECT_EQ(mesh->GetEmitters().back().z, 500.0f);
    widget->Render(1);
    EXPECT_EQ(sprite->vertexDraws, 1);  // the mesh, not the picture's quad
    ASSERT_EQ(sprite->drawn.size(), 9u);
    EXPECT_EQ(sprite->drawn[4].Pos, vector3df(210, 100, 500));  // the centre, pushed 10 to the right
    EXPECT_EQ(sprite->drawn[4].Color, irr::video::SColor(255, 255, 255, 255));
}

TEST_F(DistortAnimatorTest, GridTooSmallDrawsNothingAndStillHidesThePicture) {
    Add(1, 5);
    widget->Render(1);
    // No quad is drawn in place of the missing mesh: the attached animator alone is enough to
    // replace the picture.
    EXPECT_EQ(sprite->vertexDraws, 0);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);
}

TEST_F(DistortAnimatorTest, AtAlphaTwoNothingIsRebuiltOrDrawn) {
    CDistortAnimator* mesh = Add(3, 3);
    const std::vector<irr::video::S3DVertex2TCoords> before = mesh->GetVertices();
    mesh->AddEmitter(0, 50, 0, 10, 1, 0);
    // Alpha 2 is the last value that counts as invisible. The update still answers true, so the
    // mesh stays attached, but the emitter does not move vertex 4 until alpha reaches 3.
    widget->SetAlpha(2);
    EXPECT_TRUE(mesh->Update(1));
    EXPECT_EQ(sprite->vertexDraws, 0);
    EXPECT_EQ(mesh->GetVertices()[4].Pos, before[4].Pos);
    widget->SetAlpha(3);
    EXPECT_TRUE(mesh->Update(1));
    EXPECT_EQ(sprite->vertexDraws, 1);
}

TEST_F(DistortAnimatorTest, WithADurationTheMeshIsDrawnOnceAndRemoved) {
    auto once = std::make_shared<CDistortAnimator>(3, 3);
    // Any duration means a single draw here: the mesh is gone after the update at time 1, long
    // before 100 ms have passed. The two draws are one from each mesh, and the one left over is
    // the mesh without a duration.
    once->duration = 100;
    widget->AddRenderAnimator(once);
    Add(3, 3);  // without duration: stays
    widget->RunRenderAnimators(false, 1);
    EXPECT_EQ(sprite->vertexDraws, 2);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);
    widget->RunRenderAnimators(false, 2);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 1u);
}

TEST_F(DistortAnimatorTest, CannotBeCopied) {
    const CDistortAnimator mesh(3, 3);
    EXPECT_THROW(mesh.Clone(), XAbstractMethodCall);
    EXPECT_EQ(mesh.GetAnimatorType(), EAnimatorType::Distort);
}

}  // namespace
