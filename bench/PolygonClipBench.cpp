// The clip of a widget's drawn quad by a clip widget's area, as the widget pass does it at each
// rebuild of a clipped widget (the intersection, then its triangles): for a proper overlap,
// for widgets aligned on a grid (outlines along each other, corners on corners) and for a
// turned quad by a concave area; against the floor of a plain rectangle intersection written
// as a drawn quad of four corners and two triangles, the least a clip of two rectangles does.

#include "core/Polygon.h"

#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>
#include <rect.h>

#include <cmath>
#include <vector>

namespace {

using VE::CPolygon;
using irr::core::vector2df;

CPolygon MakePolygon(const std::vector<vector2df>& points) {
    CPolygon polygon;
    for (const vector2df& p : points) polygon.AddVertex(p);
    return polygon;
}

CPolygon Box(float left, float top, float width, float height) {
    return MakePolygon({{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}});
}

// A 64 x 64 widget turned by 30 degrees about its middle (200, 200).
CPolygon TurnedQuad() {
    std::vector<vector2df> corners;
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    for (const vector2df& p : {vector2df(-32, -32), vector2df(32, -32), vector2df(32, 32), vector2df(-32, 32)})
        corners.emplace_back(200 + p.X * c - p.Y * s, 200 + p.X * s + p.Y * c);
    return MakePolygon(corners);
}

void Clip(benchmark::State& state, const CPolygon& quad, const CPolygon& area) {
    for (auto _ : state) {
        CPolygon clipped = VE::ClipPolygons(quad, area);
        clipped.Triangulate();
        benchmark::DoNotOptimize(clipped.indices.data());
    }
}

void BM_ClipOverlapping(benchmark::State& state) { Clip(state, Box(100, 100, 64, 64), Box(132, 116, 64, 64)); }

void BM_ClipGridAligned(benchmark::State& state) { Clip(state, Box(100, 100, 64, 64), Box(132, 100, 64, 64)); }

// An L-shaped area across the turned quad.
void BM_ClipTurnedByConcave(benchmark::State& state) {
    Clip(state, TurnedQuad(), MakePolygon({{150, 150}, {260, 150}, {260, 200}, {200, 200}, {200, 260}, {150, 260}}));
}

// The fair floor: the least a clip of two rectangles gives, their overlap as a drawn quad.
void BM_RectangleFloor(benchmark::State& state) {
    const irr::core::rectf quad(100, 100, 164, 164), area(132, 116, 196, 180);
    for (auto _ : state) {
        irr::core::rectf overlap = quad;
        overlap.clipAgainst(area);
        CPolygon clipped = Box(overlap.UpperLeftCorner.X, overlap.UpperLeftCorner.Y, overlap.getWidth(),
                               overlap.getHeight());
        clipped.indices = {0, 1, 2, 0, 2, 3};
        benchmark::DoNotOptimize(clipped.indices.data());
    }
}

}  // namespace

BENCHMARK(BM_ClipOverlapping)->MeasureProcessCPUTime();
BENCHMARK(BM_ClipGridAligned)->MeasureProcessCPUTime();
BENCHMARK(BM_ClipTurnedByConcave)->MeasureProcessCPUTime();
BENCHMARK(BM_RectangleFloor)->MeasureProcessCPUTime();

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("clip of overlapping quads vs rectangle floor", "BM_ClipOverlapping", "BM_RectangleFloor", 0);
    reporter.PrintRatio("clip of grid-aligned quads vs rectangle floor", "BM_ClipGridAligned", "BM_RectangleFloor", 0);
    reporter.PrintRatio("clip of a turned quad by an L vs rectangle floor", "BM_ClipTurnedByConcave",
                        "BM_RectangleFloor", 0);
    benchmark::Shutdown();
    return 0;
}
