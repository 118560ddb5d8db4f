// Particle animators on the real OpenGL device: an effect file's group drawn at a widget's
// point, and the two built-in effects with their particle texture.

#include "scenery/WidgetTestSupport.h"
#include "core/Random.h"
#include "particles/engine/Group.h"
#include "particles/engine/QuadRenderer.h"
#include "resources/SpriteRenderTest.h"
#include "scenery/animator/BuiltinParticleAnimator.h"
#include "scenery/animator/ParticleAnimator.h"

#include <cmath>

using namespace VE;
using namespace VE::Test;
using irr::video::SColor;

namespace {

const SColor kBlack(255, 0, 0, 0);
// The picture the built-in effects need. A test that does not add it gets an animator with nothing
// built, as the last test here shows.
const char kParticleTexture[] = "data/locations/UI/INV/particles/test-texture.png";

// Puts a widget of 200 by 100 at (60, 40) on a real device, so its centre is at (160, 90) on the
// screen. The expected positions in the tests follow from these numbers.
class ParticleDrawTest : public SpriteRenderTest {
protected:
    void SetUp() override {
        SpriteRenderTest::SetUp();
        // A skip or fatal failure in the base set-up leaves only that function, so it has to be
        // asked for here before anything else is built.
        if (IsSkipped() || HasFatalFailure()) return;
        InitRandomGenerator();
        fixture.app.database = &database;
        fixture.app.scenes[kScene] = &scene;
        scene.path = TPathTemplate("data/locations/loc/scene");
        widget = std::make_shared<CWidget>(&scene, "");
        widget->uid = WidgetUid(1);
        widget->SetPosition({60, 40});
        widget->SetWidth(200);
        widget->SetHeight(100);
        scene.AddRoot(widget);
    }
    void TearDown() override {
        // Gives up the test's share of the widget first; a share still held here would keep the
        // widget and its renderers alive past the destroy below.
        widget.reset();
        // Renderers go before the device; a skipped set-up made no widget.
        if (!scene.tree.GetRoots().empty()) scene.tree.DestroyWidget(scene.tree.GetRoots().front());
        SpriteRenderTest::TearDown();
    }
    // The scene clock and the time handed to Render must agree, so both are set from the same
    // value.
    void DrawAt(uint64_t time) {
        scene.time = time;
        Render(kBlack, [&] { widget->Render(time); });
    }
    // One immortal particle of size 16 with the texture, at the widget's point (50, 30), drawn at 10 ms.
    void DrawDotEffect(const std::string& texture) {
        scene.effects.LoadText(R"(<System><Group name="dot" capacity="1"><Renderer name="r" texture=")" + texture +
                               R"(" blending="alpha" scale="1;1"/>
        <Model name="m" enableFlag="16" immortal="True" param_Size="16"/>
        <Emitter name="e" emitterType="straight" flow="10" tank="1"/><Zone name="e" position="0;0;0"/>
      </Group></System>)");
        // The closing 4 is the prewarm. At a flow of 10 per second, 10 ms alone yields a tenth of
        // a particle, so the prewarm step is what brings the dot into being before it is drawn.
        AddParticles(&scene, widget.get(), "dot", 50, 30, 0, 0, false, 4);
        DrawAt(10);
    }
    // Builds a built-in effect chosen by its path and attaches it to the widget; the widget's
    // place, size and pivot at that moment decide where the effect sits.
    std::shared_ptr<CParticleAnimator_Old> Builtin(const std::string& path) {
        auto animator = std::make_shared<CParticleAnimator_Old>(path, "emitter", true);
        widget->AddRenderAnimator(animator);
        return animator;
    }

    CGameDatabase database;
    WidgetScene scene{kScene};
    std::shared_ptr<CWidget> widget;
};

TEST_F(ParticleDrawTest, EffectGroupIsDrawnAtTheWidgetsPointWithItsTexture) {
    AddPicture("data/locations/loc/scene/particles/dot.png", 8, 8, SColor(255, 0, 255, 0));
    DrawDotEffect("Dot.PNG");
    EXPECT_COLOUR_NEAR(Pixel(110, 70), 0, 255, 0);  // the widget's point (50, 30) on the screen
    // A size of 16 round (110, 70) reaches from 102 to 118 and from 62 to 78. (104, 64) is just
    // inside that corner, while (130, 70) is outside.
    EXPECT_COLOUR_NEAR(Pixel(104, 64), 0, 255, 0);
    EXPECT_COLOUR_NEAR(Pixel(130, 70), 0, 0, 0);
    EXPECT_COLOUR_NEAR(Pixel(20, 20), 0, 0, 0);
}

TEST_F(ParticleDrawTest, TextureOutsideTheParticlesFolderIsRefused) {
    // The picture really exists one folder above the particles folder, so a name followed as a
    // path would find it and draw green.
    AddPicture("data/locations/loc/scene/dot.png", 8, 8, SColor(255, 0, 255, 0));
    DrawDotEffect("../dot.png");
    EXPECT_EQ(fixture.log.Count("CParticleAnimatorNew - texture is no file name of the particles folder: ../dot.png"),
              1u);
    EXPECT_COLOUR_NEAR(Pixel(110, 70), 255, 255, 255);  // drawn plain, not with the picture outside
}

TEST_F(ParticleDrawTest, AreaSparkleCoversTheWidget) {
    AddPicture(kParticleTexture, 8, 8, SColor(255, 255, 255, 255));
    auto sparkle = Builtin("ui/graphics/particles/area_ho_particle.ptc");
    // A fatal check, because the lines below go through the group and its emitter.
    ASSERT_NE(sparkle->GetGroup(), nullptr);
    EXPECT_EQ(sparkle->GetGroup()->GetCapacity(), 200);
    EXPECT_FLOAT_EQ(sparkle->GetEmitter()->GetFlow(), 20.0f);
    const auto& sphere = dynamic_cast<const SPK::Sphere&>(*sparkle->GetEmitter()->GetZone());
    EXPECT_NEAR(sphere.GetRadius(), 78.26f, 0.01f);
    // The middle of the widget: 60 + 200 / 2 = 160 and 40 + 100 / 2 = 90.
    EXPECT_EQ(sphere.GetPosition(), irr::core::vector3df(160, 90, 15));
    EXPECT_EQ(sparkle->GetRenderer()->GetScaleX(), 25.0f);
    EXPECT_EQ(sparkle->GetDuration(), 4000u);
    EXPECT_EQ(sparkle->GetRenderer()->GetBlending(), SPK::IRR::EBlendingMode::Add);
    widget->RunRenderAnimators(false, 3000);  // 3 s of emitting, no particle dead yet
    // 3 s at 20 per second make 60, well below the capacity of 200, so the count shows the flow
    // and not the cap.
    EXPECT_EQ(sparkle->GetGroup()->GetNbParticles(), 60u);
    DrawAt(3000);
    // Counts every second pixel in both directions, 12800 samples in all. The test asks for a
    // number of lit samples and not for given pixels, so it does not depend on where single
    // particles fall.
    int lit = 0;
    for (irr::u32 y = 0; y < 200; y += 2)
        for (irr::u32 x = 0; x < 256; x += 2) lit += Pixel(x, y).getRed() > 40;
    EXPECT_GT(lit, 50);
}

TEST_F(ParticleDrawTest, RareSparkSitsOnThePivot) {
    AddPicture(kParticleTexture, 8, 8, SColor(255, 255, 255, 255));
    auto centred = Builtin("ui/graphics/particles/one_point_particle.ptc");
    EXPECT_EQ(centred->GetEmitter()->GetZone()->GetPosition(), irr::core::vector3df(160, 90, 15));
    widget->SetPivot({10, 20});
    auto pivoted = Builtin("ui/graphics/particles/one_point_particle.ptc");
    // With a pivot set, the spark moves from the centre to the pivot: 60 + 10 = 70 and 40 + 20 =
    // 60.
    EXPECT_EQ(pivoted->GetEmitter()->GetZone()->GetPosition(), irr::core::vector3df(70, 60, 15));
    EXPECT_EQ(pivoted->GetGroup()->GetCapacity(), 1);
    EXPECT_FLOAT_EQ(pivoted->GetEmitter()->GetFlow(), 5.0f);
    EXPECT_EQ(pivoted->GetDuration(), 3000u);
    // The engine's own paths are not lower-cased: capitals make the rare spark.
    EXPECT_EQ(Builtin("UI/GRAPHICS/particles/Area_HO_particle.ptc")->GetGroup()->GetCapacity(), 1);
}

TEST_F(ParticleDrawTest, EachSparkleTurnsItsOwnWay) {
    AddPicture(kParticleTexture, 8, 8, SColor(255, 255, 255, 255));
    // Reads the value from the last entry of the angle curve, by value, so nothing refers to the
    // animator afterwards.
    const auto angles = [](const CParticleAnimator_Old& animator) {
        return animator.GetGroup()->GetModel().GetInterpolator(SPK::EParam::Angle)->GetEntries().back().y0;
    };
    // Both animators come from the same path, so a difference in angle can only arise while each
    // one is built.
    EXPECT_NE(angles(*Builtin("area_ho_particle")), angles(*Builtin("area_ho_particle")));
}

TEST_F(ParticleDrawTest, WithoutTheTextureNothingIsBuiltAndTheAnimatorGoes) {
    ::testing::internal::CaptureStdout();
    // Two animators are built, yet the expected text holds each notice once: the second one must
    // not repeat them.
    Builtin("area_ho_particle");
    Builtin("area_ho_particle");
    const std::string notices = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(notices, "TODO TODO ParticleAnimator_Old._InitAreaParticle: no particle texture\n"
                       "TODO TODO CParticleAnimator_Old::SetWidget: no particle texture\n");
    // Attaching does not fail without the texture. Both animators stay on the widget until its
    // next run finds nothing to draw and drops them.
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 2u);
    widget->RunRenderAnimators(false, 10);
    EXPECT_EQ(widget->GetRenderAnimatorCount(), 0u);
}

}  // namespace
