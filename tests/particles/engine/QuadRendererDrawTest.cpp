// The quad renderer on the real OpenGL device: where quads land, their size, turn, colour,
// texture and blending, by pixels of a screenshot.

#include "particles/ParticleDrawing.h"
#include "particles/engine/QuadRenderer.h"
#include "particles/engine/Group.h"

using namespace SPK;
using SPK::IRR::EBlendingMode;
using SPK::IRR::ERenderingHint;
using SPK::IRR::IRRQuadRenderer;

namespace {

constexpr uint32_t kColourAndSize = FlagOf(EParam::Red) | FlagOf(EParam::Green) | FlagOf(EParam::Blue) |
                                    FlagOf(EParam::Alpha) | FlagOf(EParam::Size);

// The tests fill this by brace lists, so the order of the fields matters: colour, alpha, size,
// then an angle in radians that may be left out.
struct TLook {
    float red, green, blue, alpha, size;
    float angle = 0.0f;
};

// A group holding one still, immortal particle at (x, y) that looks as given.
std::shared_ptr<Group> OneParticle(float x, float y, const TLook& look, std::shared_ptr<IRRQuadRenderer> renderer) {
    // Only Angle is added to the shared mask. Nothing is mutable, random or interpolated, so the
    // look stays exactly as given at any age.
    auto model = std::make_shared<Model>(kColourAndSize | FlagOf(EParam::Angle), 0, 0, 0);
    model->SetParam(EParam::Red, look.red);
    model->SetParam(EParam::Green, look.green);
    model->SetParam(EParam::Blue, look.blue);
    model->SetParam(EParam::Alpha, look.alpha);
    model->SetParam(EParam::Size, look.size);
    model->SetParam(EParam::Angle, look.angle);
    model->SetImmortal(true);
    auto group = std::make_shared<Group>(model, 1);
    auto emitter = std::make_shared<StraightEmitter>(Vector3D(0, 0, 0));
    // X and Y match the pixels of the screenshot, which lets the tests read a pixel at the
    // particle's own position.
    emitter->SetZone(std::make_shared<Point>(Vector3D(x, y, 500)));
    emitter->SetFlow(1.0f);
    group->AddEmitter(emitter);
    group->SetRenderer(std::move(renderer));
    // A flow of 1 over 1 second makes exactly one particle, which also fills the capacity of 1.
    // The group is ready to draw and needs no further update.
    group->Update(1.0f);
    return group;
}

}  // namespace

class QuadRendererDraw : public VE::Test::ParticleDrawTest {
protected:
    // The scales multiply the particle's size separately for width and height, so a size of 10
    // with scales 2 and 1 gives a quad of 20 x 10.
    std::shared_ptr<IRRQuadRenderer> MakeRenderer(EBlendingMode blending, float scaleX = 1.0f, float scaleY = 1.0f) {
        auto renderer = std::make_shared<IRRQuadRenderer>(device, scaleX, scaleY);
        renderer->SetBlending(blending);
        return renderer;
    }
};

TEST_F(QuadRendererDraw, QuadsSitOnTheirParticlesWithTheirSizeScaleAndColour) {
    // Size 20 is the full side, centred on the particle: the red quad covers 20 to 40 both ways.
    // Pixel 22 is therefore inside and 43 outside; a size taken as half the side would reach 50
    // and light pixel 43.
    auto red = OneParticle(30, 30, {1, 0, 0, 1, 20}, MakeRenderer(EBlendingMode::None));
    auto blue = OneParticle(90, 60, {0, 0, 1, 1, 10}, MakeRenderer(EBlendingMode::None, 2.0f, 1.0f));
    Render([&] {
        red->Render();
        blue->Render();
    });
    EXPECT_PIXEL_NEAR(Pixel(30, 30), 255, 0, 0);
    EXPECT_PIXEL_NEAR(Pixel(22, 22), 255, 0, 0);
    EXPECT_PIXEL_NEAR(Pixel(43, 30), 0, 0, 0);
    EXPECT_PIXEL_NEAR(Pixel(90, 60), 0, 0, 255);
    EXPECT_PIXEL_NEAR(Pixel(98, 60), 0, 0, 255);   // 20 wide
    EXPECT_PIXEL_NEAR(Pixel(90, 68), 0, 0, 0);     // 10 high
}

TEST_F(QuadRendererDraw, TheAngleTurnsTheQuad) {
    // An eighth of a turn puts a corner at 10 * sqrt(2), about 14.1 pixels, to the right, so 12 is
    // covered. At (8, 8) the distances add up to 16, more than 14.1, so that pixel is clear. An
    // unturned quad would give the opposite result at both places.
    auto turned = OneParticle(64, 48, {0, 1, 0, 1, 20, 0.7853982f}, MakeRenderer(EBlendingMode::None));
    Render([&] { turned->Render(); });
    EXPECT_PIXEL_NEAR(Pixel(64 + 12, 48), 0, 255, 0);  // a corner now points right
    EXPECT_PIXEL_NEAR(Pixel(64 + 8, 48 + 8), 0, 0, 0); // where the unturned corner was
}

TEST_F(QuadRendererDraw, AddAndAlphaBlending) {
    auto red = OneParticle(30, 48, {1, 0, 0, 1, 20}, MakeRenderer(EBlendingMode::Add));
    auto green = OneParticle(30, 48, {0, 1, 0, 1, 20}, MakeRenderer(EBlendingMode::Add));
    auto under = OneParticle(90, 48, {0, 0, 1, 1, 20}, MakeRenderer(EBlendingMode::None));
    // Half of white over blue gives 0.5 * 255, about 128, in red and green, while blue stays 127.5
    // + 127.5 = 255. The opaque quad must be drawn first, since it replaces whatever lies beneath
    // it.
    auto half = OneParticle(90, 48, {1, 1, 1, 0.5f, 20}, MakeRenderer(EBlendingMode::Alpha));
    Render([&] {
        red->Render();
        green->Render();
        under->Render();
        half->Render();
    });
    EXPECT_PIXEL_NEAR(Pixel(30, 48), 255, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(90, 48), 128, 128, 255);
}

TEST_F(QuadRendererDraw, TheAlphaTestDropsParticlesAtOrBelowTheThreshold) {
    auto renderer = MakeRenderer(EBlendingMode::Alpha);
    renderer->SetAlphaTestThreshold(0.3f);
    // Both groups share the one renderer, so enabling the hint later reaches both without
    // rebuilding them.
    auto faint = OneParticle(30, 48, {1, 1, 1, 0.25f, 20}, renderer);
    auto strong = OneParticle(90, 48, {1, 1, 1, 0.5f, 20}, renderer);
    Render([&] {
        faint->Render();
        strong->Render();
    });
    // The threshold alone drops nothing: until the hint is enabled the faint quad still blends to
    // 0.25 * 255, about 64.
    EXPECT_PIXEL_NEAR(Pixel(30, 48), 64, 64, 64);
    // Now 0.25 falls below 0.3 and leaves the background black, while 0.5 passes and blends to
    // about 128 as before.
    renderer->EnableRenderingHint(ERenderingHint::AlphaTest, true);
    Render([&] {
        faint->Render();
        strong->Render();
    });
    EXPECT_PIXEL_NEAR(Pixel(30, 48), 0, 0, 0);
    EXPECT_PIXEL_NEAR(Pixel(90, 48), 128, 128, 128);
}

TEST_F(QuadRendererDraw, TheTextureCoversTheQuadTintedByTheColour) {
    auto renderer = MakeRenderer(EBlendingMode::Alpha);
    // The colours are listed alpha first, so the left half is red and the right half green.
    renderer->SetTexture(AddHalvesTexture("halves.png", {255, 255, 0, 0}, {255, 0, 255, 0}));
    // The quad covers 24 to 56, so 8 pixels either side of the centre falls in the middle of each
    // half, away from the seam where filtering could mix them. The tinted quad multiplies red by
    // 0.5: 255 becomes about 128.
    auto plain = OneParticle(40, 48, {1, 1, 1, 1, 32}, renderer);
    auto tinted = OneParticle(96, 48, {0.5f, 1, 1, 1, 32}, renderer);
    Render([&] {
        plain->Render();
        tinted->Render();
    });
    EXPECT_PIXEL_NEAR(Pixel(40 - 8, 48), 255, 0, 0);
    EXPECT_PIXEL_NEAR(Pixel(40 + 8, 48), 0, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(96 - 8, 48), 128, 0, 0);
}

TEST_F(QuadRendererDraw, ManyParticlesAreDrawnBeyondOneCall) {
    // More quads than one 16-bit call holds: every particle still lands.
    auto model = std::make_shared<Model>(kColourAndSize, 0, 0, 0);
    model->SetParam(EParam::Size, 2.0f);
    model->SetImmortal(true);
    // With four corners to a quad, 16-bit indices reach 65536 / 4 = 16384 quads, so 20000 need
    // more than one call.
    auto group = std::make_shared<Group>(model, 20000);
    auto emitter = std::make_shared<StraightEmitter>(Vector3D(0, 0, 0));
    // A box is given by its centre and full size, so this one spans 0 to 128 and 0 to 96. Its
    // depth is 0, which puts every quad at the same distance.
    emitter->SetZone(std::make_shared<AABox>(Vector3D(64, 48, 500), Vector3D(128, 96, 0)));
    emitter->SetFlow(20000.0f);
    group->AddEmitter(emitter);
    group->SetRenderer(MakeRenderer(EBlendingMode::None));
    group->Update(1.0f);
    ASSERT_EQ(group->GetNbParticles(), 20000u);
    Render([&] { group->Render(); });
    // Sampling every fourth pixel both ways gives 32 * 24 = 768 samples, of which more than 576
    // must be lit. Positions are random, so full cover cannot be demanded. The colours are enabled
    // but never set and take their default.
    int lit = 0;
    for (irr::u32 y = 0; y < kHeight; y += 4)
        for (irr::u32 x = 0; x < kWidth; x += 4) lit += Pixel(x, y).getRed() > 200;
    EXPECT_GT(lit, 24 * 32 * 3 / 4);  // 20000 quads of 2 x 2 cover most of the window
}
