// A small effect file made into particle groups and drawn on the real OpenGL device.

#include "particles/ParticleDrawing.h"
#include "particles/ParticleTestSupport.h"
#include "particles/engine/System.h"

using namespace QRT;

class EffectDraw : public VE::Test::ParticleDrawTest {};

TEST_F(EffectDraw, GroupsFromTheFileDrawWhereTheirZonesAre) {
    AddHalvesTexture("halves.png", {255, 255, 0, 0}, {255, 0, 255, 0});
    const CSparkLoader loader(VE::Test::ParticleFixture("draw.xml"));
    SPK::IRR::IRRSystem system;
    for (const char* name : {"dots", "halves"}) system.AddGroup(loader.CreateGroup(name, "", "", "*", "*", "*", device));
    ASSERT_EQ(system.GetGroups().size(), 2u);
    ASSERT_NE(system.GetGroups()[1]->GetRenderer()->GetTexture(), nullptr);
    system.Update(1.0f);
    EXPECT_EQ(system.GetGroups()[0]->GetNbParticles(), 2u);
    Render([&] { system.Render(); });
    EXPECT_PIXEL_NEAR(Pixel(24, 48), 255, 0, 0);
    EXPECT_PIXEL_NEAR(Pixel(56, 48), 255, 0, 0);
    EXPECT_PIXEL_NEAR(Pixel(40, 48), 0, 0, 0);
    EXPECT_PIXEL_NEAR(Pixel(24, 60), 0, 0, 0);
    EXPECT_PIXEL_NEAR(Pixel(96 - 8, 48), 255, 0, 0);
    EXPECT_PIXEL_NEAR(Pixel(96 + 8, 48), 0, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(96, 30), 0, 0, 0);
}

TEST_F(EffectDraw, RenderersTakeThePictureTheDriverFindsAtTheTexturePath) {
    // A picture of the texture's name in the working directory (the game's base folder) is
    // read by the driver itself, through its own file access.
    irr::video::IImage* image = VE::Test::SolidImage(driver, irr::video::ECF_A8R8G8B8, 4, 2, {255, 255, 255, 255});
    ASSERT_TRUE(driver->writeImageToFile(image, "on_disk.png"));
    image->drop();
    const CSparkLoader loader(
        VE::Test::OneGroupText("<Model name=\"m\"/><Renderer name=\"r\" texture=\"on_disk.png\"/>"));
    const auto group = loader.CreateGroup("g", "", "", "*", "*", "*", device);
    std::remove("on_disk.png");
    irr::video::ITexture* texture = group->GetRenderer()->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getOriginalSize(), irr::core::dimension2d<irr::u32>(4, 2));
    EXPECT_EQ(driver->getTexture("on_disk.png"), texture);  // kept in the driver's list
    driver->removeTexture(texture);
}
