// Draws through Irrlicht's OpenGL driver on a single-buffered window (so the screenshot sees
// the frame) and checks pixels of the outline.

#include "resources/DebugDraw.h"
#include "resources/SpriteBase.h"
#include "support/Display.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>

using namespace VE;
using namespace irr;

namespace {

constexpr u32 kWidth = 128, kHeight = 96;

// One device for the whole program, never dropped: closing the GL driver unloads Mesa's
// libraries, after which the leak checker cannot tell their allocations from ours.
IrrlichtDevice* SharedDevice() {
    static IrrlichtDevice* device = VE::Test::CreateTestDevice(video::EDT_OPENGL, kWidth, kHeight);
    return device;
}

class DebugDraw : public ::testing::Test {
protected:
    void SetUp() override {
        VE_REQUIRE_DISPLAY();
        m_device = SharedDevice();
        ASSERT_NE(m_device, nullptr) << "no OpenGL device on " << std::getenv("DISPLAY");
        m_driver = m_device->getVideoDriver();
        m_app.videoDriver = m_driver;
        // Game coordinates map one to one onto the window, y downwards.
        core::matrix4 projection;
        projection.buildProjectionMatrixOrthoLH(f32(kWidth), -f32(kHeight), 0, 100);
        core::matrix4 view;
        view.setTranslation(core::vector3df(-f32(kWidth) / 2, -f32(kHeight) / 2, 0));
        m_driver->setTransform(video::ETS_PROJECTION, projection);
        m_driver->setTransform(video::ETS_VIEW, view);
        m_driver->setTransform(video::ETS_WORLD, core::matrix4());
        CSpriteBase::InitSharedQuad();
    }
    video::SColor PixelAt(video::IImage* image, u32 x, u32 y) { return image->getPixel(x, y); }

    VE::Test::FakeApplication m_app;
    IrrlichtDevice* m_device = nullptr;
    video::IVideoDriver* m_driver = nullptr;
};

bool Near(video::SColor a, video::SColor b) {
    auto close = [](u32 x, u32 y) { return (x > y ? x - y : y - x) <= 24; };
    return close(a.getRed(), b.getRed()) && close(a.getGreen(), b.getGreen()) && close(a.getBlue(), b.getBlue());
}

}  // namespace

TEST_F(DebugDraw, RectOutlineDrawsFourLinesInTheColour) {
    const video::SColor black(255, 0, 0, 0), red(255, 255, 0, 0);
    m_driver->beginScene(true, true, black);
    DrawRectOutline(20.5f, 10.5f, 100.5f, 70.5f, red);
    m_driver->endScene();
    video::IImage* shot = m_driver->createScreenShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(PixelAt(shot, 60, 10), red));   // top
    EXPECT_TRUE(Near(PixelAt(shot, 100, 40), red));  // right
    EXPECT_TRUE(Near(PixelAt(shot, 60, 70), red));   // bottom
    EXPECT_TRUE(Near(PixelAt(shot, 20, 40), red));   // left
    EXPECT_TRUE(Near(PixelAt(shot, 60, 40), black)); // inside stays clear
    EXPECT_TRUE(Near(PixelAt(shot, 5, 5), black));
    shot->drop();
}

TEST_F(DebugDraw, PointMarkerIsAWhiteSquareAroundThePoint) {
    const video::SColor black(255, 0, 0, 0), white(255, 255, 255, 255);
    m_driver->beginScene(true, true, black);
    DrawPointMarker(core::vector2df(40.5f, 30.5f));
    m_driver->endScene();
    video::IImage* shot = m_driver->createScreenShot();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(PixelAt(shot, 40, 27), white));  // top edge, 3 above
    EXPECT_TRUE(Near(PixelAt(shot, 43, 30), white));  // right edge
    EXPECT_TRUE(Near(PixelAt(shot, 40, 30), black));  // the point itself stays clear
    shot->drop();
}

TEST_F(DebugDraw, NoDriverDrawsNothing) {
    m_app.videoDriver = nullptr;
    DrawRectOutline(0, 0, 10, 10, video::SColor(255, 255, 255, 255));
    DrawDebugLine(nullptr, 0, 0, 10, 10, video::SColor(255, 255, 255, 255));
}
