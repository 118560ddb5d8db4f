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

TEST_F(EffectDraw, RenderersNeverReadATextureFileThemselves) {
    // A picture of the texture's name in the working directory stays unread: textures come
    // from the driver's list or from the caller.
    irr::video::IImage* image = VE::Test::SolidImage(driver, irr::video::ECF_A8R8G8B8, 4, 4, {255, 255, 255, 255});
    ASSERT_TRUE(driver->writeImageToFile(image, "on_disk.png"));
    image->drop();
    const CSparkLoader loader(
        VE::Test::OneGroupText("<Model name=\"m\"/><Renderer name=\"r\" texture=\"on_disk.png\"/>"));
    const auto group = loader.CreateGroup("g", "", "", "*", "*", "*", device);
    EXPECT_EQ(group->GetRenderer()->GetTexture(), nullptr);
    EXPECT_EQ(driver->findTexture("on_disk.png"), nullptr);
    std::remove("on_disk.png");
}
