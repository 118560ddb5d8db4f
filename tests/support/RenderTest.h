#pragma once
// The screenshot fixture of every drawing test: a fake application over a single-buffered
// OpenGL window (pixel coordinates, y down), a frame rendered on a background and read back
// as a screenshot, pixels compared at named places with a tolerance.

#include "support/Display.h"
#include "support/ImageTestFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace VE::Test {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        VE_REQUIRE_DISPLAY();
        ASSERT_TRUE(fixture.Start(irr::video::EDT_OPENGL, windowSize.Width, windowSize.Height))
            << "no OpenGL device on " << std::getenv("DISPLAY");
    }
    void TearDown() override {
        if (shot) shot->drop();
    }

    // Draws one frame and keeps its screenshot for Pixel.
    void Render(irr::video::SColor background, const std::function<void()>& draw) {
        irr::video::IVideoDriver* driver = fixture.driver;
        driver->beginScene(true, true, background);
        SetPixelTransforms(driver);
        draw();
        driver->endScene();
        if (shot) shot->drop();
        shot = driver->createScreenShot();
        ASSERT_NE(shot, nullptr);
    }
    irr::video::SColor Pixel(irr::u32 x, irr::u32 y) const { return shot->getPixel(x, y); }

    void AddPicture(const std::string& path, irr::u32 width, irr::u32 height, irr::video::SColor colour) {
        irr::video::IImage* image = SolidImage(fixture.driver, irr::video::ECF_A8R8G8B8, width, height, colour);
        fixture.AddImage(path, image, "a.png");
        image->drop();
    }

    // Left half one colour, right half the other.
    void AddHalvesPicture(const std::string& path, irr::u32 width, irr::u32 height, irr::video::SColor left,
                          irr::video::SColor right) {
        irr::video::IImage* image = SolidImage(fixture.driver, irr::video::ECF_A8R8G8B8, width, height, left);
        for (irr::u32 y = 0; y < height; ++y)
            for (irr::u32 x = width / 2; x < width; ++x) image->setPixel(x, y, right);
        fixture.AddImage(path, image, "a.png");
        image->drop();
    }

    ImageTestFixture fixture;
    irr::video::IImage* shot = nullptr;
    // A test that draws at game coordinates sets the game's 1024 x 768 before SetUp.
    irr::core::dimension2du windowSize{256, 256};
};

// Colour channels within a tolerance (the software renderer rounds).
#define EXPECT_COLOUR_NEAR(actual, r, g, b)                  \
    do {                                                     \
        const irr::video::SColor c_ = (actual);              \
        EXPECT_NEAR(int(c_.getRed()), (r), 4) << "red";     \
        EXPECT_NEAR(int(c_.getGreen()), (g), 4) << "green"; \
        EXPECT_NEAR(int(c_.getBlue()), (b), 4) << "blue";   \
    } while (0)

}  // namespace VE::Test
