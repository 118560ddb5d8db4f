// 10,000 live particles per frame on the OpenGL device: a group stepped and drawn by the
// particle layer, and the same group read from an effect file and run by a particle animator
// on a widget, against a bare loop that moves the same quads (the layer's particles, copied)
// and draws them in one batched call with the same texture and material. Prints the frame
// times and their ratios (target: at most 1.5). Needs an X display (Xvfb).

#include "core/LogWriter.h"
#include "particles/engine/QuadRenderer.h"
#include "particles/engine/System.h"
#include "scenery/SceneDoubles.h"
#include "scenery/Widget.h"
#include "scenery/animator/ParticleAnimator.h"
#include "support/FakeApplication.h"
#include "support/ImageFixtures.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kParticles = 10000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr irr::u32 kWidth = 1024, kHeight = 768;

irr::IrrlichtDevice* g_device = nullptr;
irr::video::ITexture* g_texture = nullptr;

irr::video::ITexture* MakeTexture(irr::video::IVideoDriver* driver) {
    irr::video::IImage* image = VE::Test::SolidImage(driver, irr::video::ECF_A8R8G8B8, 8, 8, {255, 255, 255, 255});
    for (irr::u32 i = 0; i < 8; ++i) image->setPixel(i, 0, {0, 255, 255, 255});
    irr::video::ITexture* texture = driver->addTexture("bench_particle", image);
    image->drop();
    return texture;
}

// A full group of 10,000 particles: births, deaths, a fading alpha curve, growing size,
// gravity, a texture and alpha blending.
std::shared_ptr<SPK::IRR::IRRSystem> MakeFullSystem() {
    using namespace SPK;
    const uint32_t look = FlagOf(EParam::Red) | FlagOf(EParam::Green) | FlagOf(EParam::Blue) |
                          FlagOf(EParam::Alpha) | FlagOf(EParam::Size);
    auto model = std::make_shared<Model>(look, FlagOf(EParam::Size), FlagOf(EParam::Red), FlagOf(EParam::Alpha));
    model->SetParam(EParam::Red, 0.5f, 1.0f);
    model->SetParam(EParam::Size, 4.0f, 8.0f);
    model->SetLifeTime(2.0f, 3.0f);
    Interpolator* fade = model->GetInterpolator(EParam::Alpha);
    fade->AddEntry(0.0f, 0.0f, 0.0f);
    fade->AddEntry(0.2f, 1.0f, 1.0f);
    fade->AddEntry(1.0f, 0.0f, 0.0f);
    auto group = std::make_shared<Group>(model, kParticles);
    auto emitter = std::make_shared<SphericEmitter>(Vector3D(0, -1, 0), 0.0f, 1.5f);
    emitter->SetZone(std::make_shared<AABox>(Vector3D(512, 600, 500), Vector3D(800, 100, 0)));
    emitter->SetFlow(float(kParticles));  // more than the deaths: the group stays full
    emitter->SetForce(50.0f, 150.0f);
    group->AddEmitter(emitter);
    group->SetGravity(Vector3D(0, 40, 0));
    auto renderer = std::make_shared<IRR::IRRQuadRenderer>(g_device);
    renderer->SetTexture(g_texture);
    renderer->SetBlending(IRR::EBlendingMode::Alpha);
    group->SetRenderer(renderer);
    auto system = std::make_shared<IRR::IRRSystem>();
    system->AddGroup(group);
    system->Update(1.5f);  // fills the group
    return system;
}

void BM_ParticleLayer(benchmark::State& state) {
    const std::shared_ptr<SPK::IRR::IRRSystem> system = MakeFullSystem();
    irr::video::IVideoDriver* driver = g_device->getVideoDriver();
    for (auto _ : state) {
        driver->beginScene(false, false);
        VE::Test::SetPixelTransforms(driver);
        system->Update(kFrame);
        system->Render();
        driver->endScene();
    }
    state.counters["particles"] = double(system->GetGroups()[0]->GetNbParticles());
}
BENCHMARK(BM_ParticleLayer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same group as an effect file's group, with a point mass and a vortex pulling at it, run
// by a particle animator on a widget that the frame draws.
const char kFullEffect[] = R"(<System><Group name="full" capacity="10000" gravity="0;40;0">
  <Renderer name="r" texture="bench_particle" blending="alpha" alphaTest="False" scale="1;1"/>
  <Model name="m" enableFlag="31" mutableFlag="16" randomFlag="1" interpolatedFlag="8" lifeTimeMinMax="2;3"
         param_Red="0.5 1" param_Green="1" param_Blue="1" param_Size="4 8"/>
  <Emitter name="e" emitterType="spheric" direction="0;-1;0" sphericAngles="0;1.5" flow="10000" force="50;150"
           tank="-1"/>
  <Zone name="e" zonetype="aabox" position="0;0;0" aabox_Dimension="800;100;0"/>
  <Modifier name="well" type="pointMass" pointMass_Position="0;-200;0" pointMass_Mass="20" pointMass_MinDistance="5"/>
  <Zone name="well" zonetype="point"/>
  <Modifier name="swirl" type="vortex" vortex_Direction="0;0;1" vortex_RotationSpeed="0.5" vortex_EnableKilling="False"/>
  <Zone name="swirl" zonetype="point"/>
  <Interpolator name="i" attachedTo="alpha" graph="0;0 0.2;1 1;0"/>
</Group></System>)";

void BM_ParticleAnimator(benchmark::State& state) {
    VE::CreateLogWriters("/dev", "null", "null");  // the animator's log lines go nowhere
    VE::Test::FakeApplication application;
    application.device = g_device;
    application.videoDriver = g_device->getVideoDriver();
    VE::Test::WidgetScene scene(0);
    scene.effects.LoadText(kFullEffect);
    auto widget = scene.AddRoot(std::make_shared<VE::CWidget>(&scene, ""));
    widget->SetPosition({512, 600});
    auto animator = std::make_shared<VE::CParticleAnimatorNew>(&scene, "full", irr::core::vector2df(0, 0), 0, 0,
                                                               false, 0);
    widget->AddRenderAnimator(animator);
    scene.time = 1500;  // the first frame fills the group as the others' set-up does
    widget->RunRenderAnimators(false, scene.time);
    irr::video::IVideoDriver* driver = g_device->getVideoDriver();
    for (auto _ : state) {
        driver->beginScene(false, false);
        VE::Test::SetPixelTransforms(driver);
        scene.time += 16;
        widget->Render(scene.time);
        driver->endScene();
    }
    state.counters["particles"] = double(animator->GetSystem()->GetGroups()[0]->GetNbParticles());
    widget.reset();
    scene.tree.DestroyWidget(scene.tree.GetRoots().front());
}
BENCHMARK(BM_ParticleAnimator)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The least a program can do for the same picture: the layer's particles copied into plain
// arrays, one pass that moves them and writes their quads, one call with the same material.
void BM_BareQuadLoop(benchmark::State& state) {
    using irr::core::vector3df;
    const std::shared_ptr<SPK::IRR::IRRSystem> system = MakeFullSystem();
    const SPK::Group& group = *system->GetGroups()[0];
    const size_t count = group.GetNbParticles();
    std::vector<vector3df> positions(count), velocities(count);
    std::vector<float> halves(count);
    std::vector<irr::video::SColor> colours(count);
    for (size_t i = 0; i < count; ++i) {
        const SPK::Particle& p = group.GetParticle(i);
        positions[i] = p.position;
        velocities[i] = p.velocity;
        halves[i] = p.Param(SPK::EParam::Size) * 0.5f;
        colours[i].set(irr::u32(p.Param(SPK::EParam::Alpha) * 255), irr::u32(p.Param(SPK::EParam::Red) * 255), 255,
                       255);
    }
    std::vector<irr::video::S3DVertex> vertices(count * 4);
    std::vector<irr::u16> indices(count * 6);
    for (size_t q = 0; q < count; ++q) {
        const irr::u16 v = irr::u16((q * 4) & 0xFFFF);
        irr::u16* out = &indices[q * 6];
        out[0] = v, out[1] = irr::u16(v + 1), out[2] = irr::u16(v + 2), out[3] = v, out[4] = irr::u16(v + 2),
        out[5] = irr::u16(v + 3);
        for (size_t c = 0; c < 4; ++c)
            vertices[q * 4 + c].TCoords.set(c == 1 || c == 2 ? 1.0f : 0.0f, c >= 2 ? 1.0f : 0.0f);
    }
    const irr::video::SMaterial& material = [&]() -> const irr::video::SMaterial& {
        static irr::video::SMaterial m;
        m.Lighting = false;
        m.BackfaceCulling = false;
        m.ZBuffer = irr::video::ECFN_ALWAYS;
        m.TextureLayer[0].TextureWrapU = irr::video::ETC_CLAMP;
        m.TextureLayer[0].TextureWrapV = irr::video::ETC_CLAMP;
        m.setTexture(0, g_texture);
        m.MaterialType = irr::video::EMT_ONETEXTURE_BLEND;
        m.MaterialTypeParam = irr::video::pack_textureBlendFunc(
            irr::video::EBF_SRC_ALPHA, irr::video::EBF_ONE_MINUS_SRC_ALPHA, irr::video::EMFN_MODULATE_1X,
            irr::video::EAS_VERTEX_COLOR | irr::video::EAS_TEXTURE);
        return m;
    }();
    irr::video::IVideoDriver* driver = g_device->getVideoDriver();
    for (auto _ : state) {
        driver->beginScene(false, false);
        VE::Test::SetPixelTransforms(driver);
        for (size_t i = 0; i < count; ++i) {
            vector3df& p = positions[i];
            p += velocities[i] * kFrame;
            const float half = halves[i];
            irr::video::S3DVertex* v = &vertices[i * 4];
            v[0].Pos.set(p.X - half, p.Y - half, 500);
            v[1].Pos.set(p.X + half, p.Y - half, 500);
            v[2].Pos.set(p.X + half, p.Y + half, 500);
            v[3].Pos.set(p.X - half, p.Y + half, 500);
            v[0].Color = v[1].Color = v[2].Color = v[3].Color = colours[i];
        }
        driver->setMaterial(material);
        // 16-bit indices: one call for up to 16384 quads.
        for (size_t first = 0; first < count; first += 16384) {
            const size_t batch = std::min<size_t>(16384, count - first);
            driver->drawVertexPrimitiveList(&vertices[first * 4], irr::u32(batch * 4), indices.data(),
                                            irr::u32(batch * 2), irr::video::EVT_STANDARD,
                                            irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT);
        }
        driver->endScene();
    }
}
BENCHMARK(BM_BareQuadLoop)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_particles needs an X display (for example Xvfb)\n");
        return 1;
    }
    g_device = VE::Test::CreateTestDevice(irr::video::EDT_OPENGL, kWidth, kHeight);
    if (!g_device) {
        std::fprintf(stderr, "bench_particles: no OpenGL device\n");
        return 1;
    }
    g_texture = MakeTexture(g_device->getVideoDriver());

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("particles: %d live\n", kParticles);
    reporter.PrintRatio("particle frame, layer vs bare loop", "BM_ParticleLayer", "BM_BareQuadLoop", 1.5);
    reporter.PrintRatio("particle frame through a particle animator on a widget vs bare loop", "BM_ParticleAnimator",
                        "BM_BareQuadLoop", 1.5);
    g_device->drop();
    return 0;
}
