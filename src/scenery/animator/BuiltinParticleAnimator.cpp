/*
 * Builds and runs one of two fixed particle effects for a widget, with sizes and rates worked out
 * from the widget's dimensions. A script call creates the animator and hands it to the widget;
 * Attach picks the effect by path, Build assembles renderer, model, emitter and group, and Update
 * advances and draws the group. Attach must come before Update, as it creates the group and sets
 * the clock. When the texture can't be loaded, Build stops early, and the missing texture and
 * model make Attach and Update give up.
 */
#include "scenery/animator/BuiltinParticleAnimator.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "core/Random.h"
#include "particles/engine/Group.h"
#include "particles/engine/QuadRenderer.h"
#include "platform/AsciiCase.h"
#include "resources/SpriteStandalone.h"
#include "scene_interfaces/IScene.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/animator/ScriptKeywords.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace VE {

namespace {

constexpr const char* kTexturePath = "data/locations/UI/INV/particles/test-texture";

using TCurve = std::vector<std::pair<float, float>>;

// A developer notice on the standard output, once per run and text.
void NoticeOnce(bool& written, const char* operation) {
    if (written) return;
    written = true;
    std::printf("TODO TODO %s: no particle texture\n", operation);
    std::fflush(stdout);
}

// One flag for each source of the notice, so a notice from one does not silence the others.
bool g_areaNotice = false, g_sparkNotice = false, g_attachNotice = false;

// The capacity from the widget's size: data can make it any float.
int32_t CapacityOf(float value) {
    // The negated comparison also catches NaN, which a plain test for value <= 0 would let through
    // to the integer conversion.
    if (!(value > 0)) return 0;
    // Converting a float beyond the integer's range is undefined, so such values are capped before
    // the cast.
    return value >= float(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max() : int32_t(value);
}

void AddCurve(SPK::Model& model, SPK::EParam param, const TCurve& points) {
    SPK::Interpolator* curve = model.GetInterpolator(param);
    for (const auto& [age, value] : points) curve->AddEntry(age, value, value);
}

}  // namespace

// Both effects fill this by position, so the order of the fields must match the two initialiser
// lists below.
struct CParticleAnimator_Old::TEffect {
    float quadScale;
    bool alphaDefault;
    float lifeMin, lifeMax;
    TCurve alpha, size;
    irr::core::vector2df centre;
    float radius;
    float flow;
    float forceMin, forceMax;
    int32_t capacity;
    float gravityY;
};

// Only the path is kept; the emitter name and the loop flag have no effect on what is built.
CParticleAnimator_Old::CParticleAnimator_Old(const std::string& path, const std::string& /*emitterName*/,
                                             bool /*loop*/)
    : m_path(path) {}

// Returns false before the model and group are made when there is no texture, which is why Attach
// tests the model before reading its lifetime.
bool CParticleAnimator_Old::Build(const TEffect& effect, const char* builder, bool& noticeWritten) {
    m_renderer = std::make_shared<SPK::IRR::IRRQuadRenderer>(GetDevice());
    {
        // The animator keeps the texture; the sprite that loaded it goes.
        CSpriteStandalone sprite("ParticleAnim_Tex", TPathTemplate(kTexturePath));
        if (irr::video::ITexture* texture = sprite.GetTexture()) {
            // The extra reference is taken while the sprite still holds the texture, and the
            // deleter gives it back with drop instead of deleting, since the texture is reference
            // counted.
            texture->grab();
            m_texture.reset(texture, [](irr::video::ITexture* held) { held->drop(); });
        }
    }
    if (!m_texture) {
        NoticeOnce(noticeWritten, builder);
        return false;
    }
    irr::video::ITexture* texture = m_texture.get();
    m_renderer->SetTexture(texture);
    m_renderer->SetBlending(SPK::IRR::EBlendingMode::Add);
    m_renderer->EnableRenderingHint(SPK::IRR::ERenderingHint::AlphaTest, false);
    m_renderer->EnableRenderingHint(SPK::IRR::ERenderingHint::DepthTest, false);
    m_renderer->SetScale(effect.quadScale, effect.quadScale);

    const uint32_t flags = SPK::FlagOf(SPK::EParam::Alpha) | SPK::FlagOf(SPK::EParam::Size) |
                           SPK::FlagOf(SPK::EParam::Angle);
    // The same three parameters are named in the first and last masks, and each of them gets a
    // curve below.
    m_model = std::make_shared<SPK::Model>(flags, 0, 0, flags);
    if (effect.alphaDefault) m_model->SetParam(SPK::EParam::Alpha, 0.8f);
    m_model->SetLifeTime(effect.lifeMin, effect.lifeMax);
    AddCurve(*m_model, SPK::EParam::Alpha, effect.alpha);
    AddCurve(*m_model, SPK::EParam::Size, effect.size);
    // One turn for the whole group, drawn when the effect is built.
    const float a0 = 2.0f * irr::core::PI * RandomFloat01();
    // Between two turns backward and two forward: a draw of 0.75 gives 2 pi, one full turn over a
    // particle's life, and 0.25 gives the same turn the other way.
    const float turns = (8.0f * RandomFloat01() - 4.0f) * irr::core::PI;
    AddCurve(*m_model, SPK::EParam::Angle, {{0.0f, a0}, {1.0f, a0 + turns}});

    m_emitter = std::make_shared<SPK::StraightEmitter>(SPK::Vector3D(0, -1, 0));
    m_emitter->SetZone(std::make_shared<SPK::Sphere>(SPK::Vector3D(effect.centre.X, effect.centre.Y, 15), effect.radius));
    m_emitter->SetFlow(effect.flow);
    m_emitter->SetForce(effect.forceMin, effect.forceMax);

    m_group = std::make_shared<SPK::Group>(m_model, effect.capacity);
    m_group->SetGravity({0, effect.gravityY, 0});
    m_group->AddEmitter(m_emitter);
    m_group->SetRenderer(m_renderer);
    return true;
}

void CParticleAnimator_Old::_InitAreaParticle(IWidget& widget) {
    const float w = widget.GetWidth(), h = widget.GetHeight();
    // In units of 100 by 100, so density stays the same at any size: a 200 by 100 widget gives 2,
    // hence a flow of 20, a capacity of 200 and a radius of about 78.
    const float area = w * h / 10000.0f;
    Build({25.0f, true, 4.0f, 5.0f, {{0.0f, 0.2f}, {0.3f, 1.0f}, {0.5f, 0.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}},
           {{0.0f, 0.5f}, {0.3f, 1.0f}, {1.0f, 0.05f}}, widget.GetCenter(), 0.35f * std::sqrt(w * w + h * h),
           area * 10.0f, 3.0f, 5.0f, CapacityOf(area * 100.0f), -5.0f},
          "ParticleAnimator_Old._InitAreaParticle", g_areaNotice);
}

void CParticleAnimator_Old::_InitRaresparkParticle(IWidget& widget) {
    const float w = widget.GetWidth(), h = widget.GetHeight();
    const irr::core::vector2df pivot = widget.GetPivot();
    // The limit is on the squared length, so a pivot within 0.01 of the origin counts as unset and
    // the widget's centre is used.
    const irr::core::vector2df centre =
        pivot.getLengthSQ() < 0.0001f ? widget.GetCenter() : widget.LocalToScreen(pivot);
    // The capacity of 1 lets a single spark live at a time, whatever the flow. Its alpha reaches
    // zero at a fifth of its life and stays there, which makes the long dark gap between flashes.
    Build({60.0f, false, 3.0f, 10.0f, {{0.0f, 0.2f}, {0.07f, 1.0f}, {0.2f, 0.0f}, {1.0f, 0.0f}},
           {{0.0f, 0.5f}, {0.07f, 1.0f}, {0.2f, 0.05f}, {1.0f, 0.05f}}, centre, 0.15f * std::sqrt(w * w + h * h),
           5.0f, 2.0f, 3.0f, 1, -1.0f},
          "ParticleAnimator_Old._InitRaresparkParticle", g_sparkNotice);
}

void CParticleAnimator_Old::Attach(IWidget* widget) {
    // Returns without touching the target, unlike the base class, which clears it for a null
    // widget.
    if (!widget) return;
    // The search is case-sensitive and in lower case; AddParticleAnimator lowers the path before
    // it makes the animator.
    if (m_path.find("area_ho_particle") != std::string::npos)
        _InitAreaParticle(*widget);
    else
        _InitRaresparkParticle(*widget);
    // Must run before the end time is computed below, because it adds the scene time to start.
    CAnimatorBase::Attach(widget);
    // Starts the clock at the attachment, so the first Update does not simulate all the scene time
    // that passed before it.
    m_lastUpdate = SceneTimeOf(*widget);
    if (!m_model) {
        NoticeOnce(g_attachNotice, "CParticleAnimator_Old::SetWidget");
        return;
    }
    // Seconds to milliseconds, from the shortest lifetime: 4000 for the area effect and 3000 for
    // the spark.
    duration = uint64_t(m_model->GetLifeTimeMin() * 1000.0f);
    m_end = start + duration;
}

bool CParticleAnimator_Old::Update(uint64_t now) {
    if (!m_texture || !m_model) return false;
    // The times are unsigned, so a clock that went backwards would wrap to a huge step; it counts
    // as no time passed.
    const uint64_t elapsed = now > m_lastUpdate ? now - m_lastUpdate : 0;
    m_lastUpdate = now;
    if (elapsed != 0) m_group->Update(float(elapsed) * 0.001f);
    // Drawn on every call, even when no time has passed, so the particles stay on the screen while
    // the scene time stands still.
    m_group->Render();
    if (now < m_end) return true;
    // Past the end time the effect goes on for as long as the emitter has flow or particles are
    // alive, so the duration alone does not stop it.
    return std::fabs(m_emitter->GetFlow()) >= 0.0001f || m_group->GetNbParticles() > 0;
}

// Creates the animator from a script's keyword arguments and adds it to the widget. A widget of
// None is ignored in silence, a missing "widget" key raises a Python KeyError, and a missing path
// or emitter is logged and adds nothing. The emitter is required even though the animator does not
// use it.
void AddParticleAnimator(const boost::python::dict& keywords) {
    if (boost::python::object(keywords["widget"]).is_none()) return;
    IWidget& widget = Keyword<IWidget&>(keywords, "widget");
    if (!keywords.has_key("path")) {
        GetAppLog().BeginError() << "Bad particle, path= *ParticlePath not set";
        return;
    }
    if (!keywords.has_key("emitter")) {
        GetAppLog().BeginError() << "Bad particle, emitter= *EmitterName not set";
        return;
    }
    auto animator = std::make_shared<CParticleAnimator_Old>(
        Platform::ToLowerAscii(Keyword<std::string>(keywords, "path")), Keyword<std::string>(keywords, "emitter"),
        keywords.has_key("loop") && Keyword<bool>(keywords, "loop"));
    // A widget without a scene leaves the animator's scene uid at its default.
    if (const IScene* scene = widget.GetScene()) animator->scene_uid = scene->uid;
    widget.AddRenderAnimator(animator);
}

}  // namespace VE
