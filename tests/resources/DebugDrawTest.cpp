// Debug lines drawn through the application's OpenGL driver, checked by a screenshot.

#include "resources/DebugDraw.h"
#include "resources/SpriteRenderTest.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

using namespace VE;
using namespace irr;

namespace {

// Lines draw with the sprites' shared material, which the fixture makes ready.
class DebugDraw : public VE::Test::SpriteRenderTest {
protected:
    // Lines are one pixel wide and the software renderer rounds: a wide tolerance.
    bool Near(u32 x, u32 y, video::SColor b) const {
        const video::SColor a = Pixel(x, y);
        auto close = [](u32 p, u32 q) { return (p > q ? p - q : q - p) <= 24; };
        return close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen()) && close(a.getBlue(), b.getBlue());
    }

    const video::SColor m_black{255, 0, 0, 0};
};

TEST_F(DebugDraw, RectOutlineDrawsFourLinesInTheColour) {
    const video::SColor red(255, 255, 0, 0);
    Render(m_black, [&] { DrawRectOutline(20.5f, 10.5f, 100.5f, 70.5f, red); });
    EXPECT_TRUE(Near(60, 10, red));   // top
    EXPECT_TRUE(Near(100, 40, red));  // right
    EXPECT_TRUE(Near(60, 70, red));   // bottom
    EXPECT_TRUE(Near(20, 40, red));   // left
    EXPECT_TRUE(Near(60, 40, m_black));  // inside stays clear
    EXPECT_TRUE(Near(5, 5, m_black));
}

TEST_F(DebugDraw, PointMarkerIsAWhiteSquareAroundThePoint) {
    const video::SColor white(255, 255, 255, 255);
    Render(m_black, [&] { DrawPointMarker(core::vector2df(40.5f, 30.5f)); });
    EXPECT_TRUE(Near(40, 27, white));  // top edge, 3 above
    EXPECT_TRUE(Near(43, 30, white));  // right edge
    EXPECT_TRUE(Near(40, 30, m_black));  // the point itself stays clear
}

TEST_F(DebugDraw, NoDriverDrawsNothing) {
    const video::SColor white(255, 255, 255, 255);
    Render(m_black, [&] {
        fixture.app.videoDriver = nullptr;  // the application has no device yet
        DrawRectOutline(20.5f, 10.5f, 100.5f, 70.5f, white);
        DrawPointMarker(core::vector2df(40.5f, 30.5f));
        fixture.app.videoDriver = fixture.driver;
        DrawDebugLine(nullptr, 20.5f, 40.5f, 100.5f, 40.5f, white);
    });
    for (const auto& [x, y] : {std::pair<u32, u32>{60, 10}, {100, 40}, {20, 40}, {40, 27}, {60, 40}})
        EXPECT_TRUE(Near(x, y, m_black)) << x << "," << y;
}

}  // namespace
