#pragma once
// Drawing tests of particles: one single-buffered OpenGL window of 128 x 96 for the whole
// test program (never dropped: the leak checker cannot tell Mesa's allocations from ours
// once its libraries are unloaded), pixel transforms, and a frame read back as a screenshot.

#include "support/Display.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>
#include <functional>

namespace VE::Test {

class ParticleDrawTest : public ::testing::Test {
protected:
    static constexpr irr::u32 kWidth = 128, kHeight = 96;

    void SetUp() override {
        VE_REQUIRE_DISPLAY();
        static irr::IrrlichtDevice* shared = CreateTestDevice(irr::video::EDT_OPENGL, kWidth, kHeight);
        device = shared;
        ASSERT_NE(device, nullptr) << "no OpenGL device on " << std::getenv("DISPLAY");
        driver = device->getVideoDriver();
    }
    void TearDown() override {
        if (shot) shot->drop();
    }

    // Draws one frame on black and keeps its screenshot for Pixel.
    void Render(const std::function<void()>& draw) {
        driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
        SetPixelTransforms(driver);
        draw();
        driver->endScene();
        if (shot) shot->drop();
        shot = driver->createScreenShot();
        ASSERT_NE(shot, nullptr);
    }
    irr::video::SColor Pixel(irr::u32 x, irr::u32 y) const { return shot->getPixel(x, y); }

    // A texture in the driver's list under the name: left half one colour, right half the other.
    irr::video::ITexture* AddHalvesTexture(const char* name, irr::video::SColor left, irr::video::SColor right) {
        if (irr::video::ITexture* existing = driver->findTexture(name)) return existing;
        irr::video::IImage* image = SolidImage(driver, irr::video::ECF_A8R8G8B8, 16, 16, left);
        for (irr::u32 y = 0; y < 16; ++y)
            for (irr::u32 x = 8; x < 16; ++x) image->setPixel(x, y, right);
        irr::video::ITexture* texture = driver->addTexture(name, image);
        image->drop();
        return texture;
    }

    irr::IrrlichtDevice* device = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
    irr::video::IImage* shot = nullptr;
};

// Colour channels within a tolerance (the software renderer rounds).
#define EXPECT_PIXEL_NEAR(actual, r, g, b)                                           \
    do {                                                                             \
        const irr::video::SColor c_ = (actual);                                      \
        EXPECT_NEAR(int(c_.getRed()), (r), 4) << "red at " #actual;                 \
        EXPECT_NEAR(int(c_.getGreen()), (g), 4) << "green at " #actual;             \
        EXPECT_NEAR(int(c_.getBlue()), (b), 4) << "blue at " #actual;               \
    } while (0)

}  // namespace VE::Test
