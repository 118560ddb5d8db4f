/*
 * Plays a particle effect, looked up by group name in the scene's effect loader, at a point that
 * follows a widget. Attach creates the particle system, adds the group with its texture and limits
 * how much its emitters may give. Update then moves the zones to the widget's current place,
 * prewarms once, advances the system by the elapsed time and draws it. After the end time the
 * effect is kept until its particles have died out.
 */
#include "scenery/animator/ParticleAnimator.h"

#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "particles/SparkLoader.h"
#include "particles/engine/System.h"
#include "platform/AsciiCase.h"
#include "resources/SpriteStandalone.h"
#include "scene_interfaces/IScene.h"
#include "scene_interfaces/IWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VE {

namespace {

constexpr float kPrewarmStepSeconds = 4.0f;
// A prewarm of more steps would stall the frame for good; an effect is settled long before.
constexpr uint64_t kMaxPrewarmSteps = 250;
constexpr float kZoneDepth = 500.0f;

// Particles the emitter gives over the run at its flow, rounded; the flow comes from the
// effect file, so the count is kept within the tank's range.
int32_t TankFor(uint64_t durationMs, float flow) {
    // 2000 ms at a flow of 12.3 is 24.6, which rounds to 25 particles.
    const double tank = std::floor(double(durationMs) * 0.001 * double(flow) + 0.5);
    // Written as a negation so that NaN also ends up as 0, along with zero and negative products.
    if (!(tank > 0)) return 0;
    // The limit is tested before the cast, because converting a double outside the int32_t range
    // is undefined.
    return tank >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max() : int32_t(tank);
}

// The renderer's texture is a file of the scene's "particles" folder: a plain name.
bool IsPlainFileName(const std::string& name) { return name.find_first_of("/\\") == std::string::npos && name != ".."; }

}  // namespace

// Only stores the settings. The scene is first used in Attach, for the effect definitions and the
// texture folder, so it must still exist then.
CParticleAnimatorNew::CParticleAnimatorNew(IScene* scene, const std::string& groupName,
                                           const irr::core::vector2df& offset, uint64_t startMs, uint64_t durationMs,
                                           bool renderBefore, uint64_t prewarmUnits)
    : m_offset(offset), m_scene(scene), m_prewarm(prewarmUnits), m_groupName(groupName) {
    start = startMs;
    duration = durationMs;
    r_before = renderBefore;
}

CParticleAnimatorNew::~CParticleAnimatorNew() = default;

void CParticleAnimatorNew::Attach(IWidget* widget) {
    // Returning before anything is built leaves m_system empty, which makes Update end the
    // animator at its first call.
    if (m_groupName.empty() || !widget) return;
    CAnimatorBase::Attach(widget);
    m_system = std::make_unique<SPK::IRR::IRRSystem>();
    m_groups.clear();
    GetAppLog() << "New particle system created";
    UpdateSound();

    const QRT::CSparkLoader* loader = m_scene ? &m_scene->GetEffectLoader() : nullptr;
    // Without a loader this is a default iterator that must not be compared; the test below checks
    // the loader first for that reason.
    const auto found = loader ? loader->GetGroups().find(m_groupName) : QRT::TDataMap<QRT::CGroupData>::const_iterator();
    if (loader && found != loader->GetGroups().end()) {
        std::shared_ptr<SPK::Group> group = loader->CreateGroup(m_groupName, "", "", "*", "*", "*", GetDevice());
        if (group) {
            m_groups.push_back(group);
            SetupRenderer(group, found->second);
            // Only a timed run gets a limited tank; with duration 0 the emitters keep what the
            // effect definition gave them.
            if (duration != 0)
                for (const std::shared_ptr<SPK::Emitter>& emitter : group->GetEmitters())
                    emitter->SetTank(TankFor(duration, emitter->GetFlow()));
            GetAppLog() << "New group added into the particle system";
        }
    }
    // Must follow the adding of the group, because the centre is computed from the groups already
    // in the system.
    MoveEmittersTo(widget->LocalToScreen(m_offset));
    m_lastUpdate = SceneTimeOf(*widget);
    m_end = start + duration;
}

void CParticleAnimatorNew::SetupRenderer(const std::shared_ptr<SPK::Group>& group, const QRT::CGroupData& definition) {
    const std::shared_ptr<SPK::IRR::IRRQuadRenderer>& renderer = group->GetRenderer();
    // A renderer that already has a texture is left alone. Whatever happens with the texture, the
    // group is still added to the system at the end.
    if (renderer && !renderer->GetTexture()) {
        const QRT::CRendererData* record = definition.FindRenderer("");
        if (!record) {
            GetAppLog() << "CParticleAnimatorNew - can't find any renderer";
        } else if (!IsPlainFileName(record->texture)) {
            GetAppLog().BeginError() << "CParticleAnimatorNew - texture is no file name of the particles folder: "
                                     << record->texture;
        } else {
            // The file name is lower-cased, so Spark.PNG in an effect definition is looked up as
            // spark.png.
            const TPathTemplate path =
                m_scene->GetPath().Join("particles").Join(Platform::ToLowerAscii(record->texture));
            auto sprite = std::make_shared<CSpriteStandalone>("ParticleAnim_Tex", path);
            // The renderer receives only the texture, so the sprite that supplied it is kept here
            // alongside.
            m_textures.push_back(sprite);
            renderer->SetTexture(sprite->GetTexture());
        }
    }
    m_system->AddGroup(group);
}

// Averages the positions of the emitter zones: zones at (100,100) and (300,200) give (200,150).
// Emitters without a zone do not count, and centre is left untouched when the result is false.
bool CParticleAnimatorNew::GetEmittersCenter(irr::core::vector2df& centre) const {
    if (!m_system) return false;
    SPK::Vector3D sum(0, 0, 0);
    size_t count = 0;
    for (const std::shared_ptr<SPK::Group>& group : m_system->GetGroups())
        for (const std::shared_ptr<SPK::Emitter>& emitter : group->GetEmitters())
            if (emitter->GetZone()) {
                sum += emitter->GetZone()->GetPosition();
                ++count;
            }
    if (count == 0) return false;
    centre.set(sum.X / float(count), sum.Y / float(count));
    return true;
}

void CParticleAnimatorNew::SetZonePosition(SPK::Zone& zone, const irr::core::vector2df& position) {
    zone.SetPosition({position.X, position.Y, kZoneDepth});
}

void CParticleAnimatorNew::MoveEmittersTo(const irr::core::vector2df& point) {
    irr::core::vector2df centre;
    // Without an emitter zone the effect has no centre to move: the zones stay.
    if (!GetEmittersCenter(centre)) return;
    // One common shift keeps the effect's layout. Moving a centre of (200,150) to (250,150) adds
    // 50 to each zone's X, and a repeated call with the same point shifts by nothing.
    const irr::core::vector2df shift = point - centre;
    const auto move = [&](const std::shared_ptr<SPK::Zone>& zone) {
        if (!zone) return;
        const SPK::Vector3D& at = zone->GetPosition();
        SetZonePosition(*zone, {at.X + shift.X, at.Y + shift.Y});
    };
    for (const std::shared_ptr<SPK::Group>& group : m_system->GetGroups()) {
        for (const std::shared_ptr<SPK::Modifier>& modifier : group->GetModifiers()) {
            move(modifier->GetZone());
            // A vortex has a position of its own besides its zone; it is placed on the target
            // point itself and keeps its depth.
            if (auto* vortex = dynamic_cast<SPK::Vortex*>(modifier.get()))
                vortex->SetPosition({point.X, point.Y, vortex->GetPosition().Z});
        }
        for (const std::shared_ptr<SPK::Emitter>& emitter : group->GetEmitters()) move(emitter->GetZone());
    }
}

bool CParticleAnimatorNew::Update(uint64_t now) {
    // Without a group name there is no system: nothing to show, the widget drops it.
    if (!m_system || !m_target) return false;
    if (now < start) return true;
    // Done before the prewarm and the step, so that new particles appear at the widget's present
    // position.
    MoveEmittersTo(m_target->LocalToScreen(m_offset));
    if (!m_prewarmed) {
        // One step per 4 units, the last one for a remainder.
        const uint64_t steps = std::min(m_prewarm / 4 + (m_prewarm % 4 != 0), kMaxPrewarmSteps);
        for (uint64_t step = 0; step < steps; ++step) {
            m_system->Update(kPrewarmStepSeconds);
            UpdateSound();
        }
        m_prewarmed = true;
    }
    // The times are unsigned, so a clock that has not advanced must give 0 rather than wrap to a
    // huge step.
    const uint64_t elapsed = now > m_lastUpdate ? now - m_lastUpdate : 0;
    m_lastUpdate = now;
    m_system->Update(float(elapsed) * 0.001f);
    m_system->Render();
    // From m_end on, the run lasts until a group has no particles left, so those already in the
    // air fade out instead of vanishing.
    if (duration == 0 || now < m_end) return true;
    for (const std::shared_ptr<SPK::Group>& group : m_system->GetGroups())
        if (group->GetNbParticles() == 0) return false;
    return true;
}

// x and y are an offset in the widget's local coordinates, converted to the screen anew at each
// update, so the effect follows the widget as it moves.
void AddParticles(IScene* scene, IWidget* widget, const std::string& name, float x, float y, uint64_t start,
                  uint64_t duration, bool renderBefore, uint64_t prewarm) {
    if (!scene || !widget) return;
    widget->AddRenderAnimator(
        std::make_shared<CParticleAnimatorNew>(scene, name, irr::core::vector2df(x, y), start, duration, renderBefore,
                                               prewarm));
}

}  // namespace VE
