/*
 * Steps, fills, sorts and draws the particles of one group. Update ages and moves the living ones
 * and removes the dead, which frees room, and then lets the emitters fill that room. Age computes
 * the parameters from a particle's age and is shared by Update and Emit. The order of particles
 * changes with every removal, so an index does not identify a particle from one step to the next.
 */
#include "particles/engine/Group.h"

#include "particles/engine/QuadRenderer.h"

#include <algorithm>
#include <cmath>

namespace SPK {

Group::Group(std::shared_ptr<Model> model, int32_t capacity)
    : m_model(model ? std::move(model) : std::make_shared<Model>(0, 0, 0, 0)),
      m_capacity(std::clamp(capacity, 0, kMaxCapacity)) {
    for (int i = 0; i < kParamCount; ++i) {
        // A parameter with a curve is not also treated as mutable. The raw curve pointers stay
        // valid because the group holds the model that owns them.
        if (m_model->IsInterpolated(EParam(i))) m_curves.emplace_back(i, m_model->GetInterpolator(EParam(i)));
        else if (m_model->IsMutable(EParam(i))) m_mutableParams.push_back(i);
    }
}

void Group::AddEmitter(std::shared_ptr<Emitter> emitter) {
    if (emitter && std::find(m_emitters.begin(), m_emitters.end(), emitter) == m_emitters.end())
        m_emitters.push_back(std::move(emitter));
}

void Group::AddModifier(std::shared_ptr<Modifier> modifier) {
    if (modifier && std::find(m_modifiers.begin(), m_modifiers.end(), modifier) == m_modifiers.end())
        m_modifiers.push_back(std::move(modifier));
}

void Group::SetRenderer(std::shared_ptr<IRR::IRRQuadRenderer> renderer) { m_renderer = std::move(renderer); }

void Group::Age(Particle& particle) const {
    // Curves get the unclamped ratio, mutable parameters the clamped one. An immortal particle of
    // age 5 and life time 2 reads its curves at 2.5, which a looping curve takes as 0.5, while its
    // mutable parameters rest at their end values.
    const float lifeRatio = particle.lifeTime > 0.0f ? particle.age / particle.lifeTime : 1.0f;
    const float ratio = lifeRatio < 1.0f ? lifeRatio : 1.0f;
    for (const int i : m_mutableParams)
        particle.params[i] = particle.starts[i] + (particle.ends[i] - particle.starts[i]) * ratio;
    for (const auto& [i, curve] : m_curves)
        particle.params[i] = curve->Evaluate(lifeRatio, particle.curveBlend, m_model->GetParamValues(EParam(i))[0]);
}

void Group::Update(float seconds) {
    if (!(seconds > 0.0f)) return;
    const bool immortal = m_model->IsImmortal();
    for (size_t i = 0; i < m_particles.size();) {
        Particle& particle = m_particles[i];
        particle.age += seconds;
        // A particle dies when its age equals its life time, so a life time of 0 ends at its first
        // step.
        bool dead = !immortal && !(particle.age < particle.lifeTime);
        if (!dead) {
            Age(particle);
            particle.previousPosition = particle.position;
            // Velocity changes before position, so the step's own gravity already counts: from
            // rest, gravity 10 over 0.5 s gives velocity 5 and a move of 2.5.
            particle.velocity += m_gravity * seconds;
            particle.position += particle.velocity * seconds;
            for (const std::shared_ptr<Modifier>& modifier : m_modifiers) {
                modifier->Process(particle, seconds);
                if (particle.killed) break;
            }
            dead = particle.killed;
        }
        if (dead) {
            // Swapping the last one in keeps removal cheap; sorted groups are sorted below.
            particle = m_particles.back();
            m_particles.pop_back();
        } else {
            // Only a survivor advances the index; the particle swapped into a freed slot has yet
            // to be stepped.
            ++i;
        }
    }
    for (const std::shared_ptr<Emitter>& emitter : m_emitters) {
        // Taken anew for each emitter, so earlier ones fill the group first. It cannot wrap below
        // 0, as no emitter returns more than the room.
        const uint32_t room = uint32_t(m_capacity) - uint32_t(m_particles.size());
        Emit(*emitter, emitter->TakeEmissionCount(seconds, room));
    }
    if (m_sorting) Sort();
}

void Group::Emit(Emitter& emitter, uint32_t count) {
    const Model& model = *m_model;
    for (uint32_t n = 0; n < count; ++n) {
        Particle& particle = m_particles.emplace_back();
        for (int i = 0; i < kParamCount; ++i) {
            const EParam param = EParam(i);
            const std::array<float, 4>& values = model.GetParamValues(param);
            if (!model.IsEnabled(param)) {
                particle.params[i] = Model::GetDefaultValue(param);
            } else if (model.IsRandom(param)) {
                particle.starts[i] = RandomFloat(values[0], values[1]);
                particle.ends[i] = RandomFloat(values[2], values[3]);
            } else {
                // Without the random flag only the first value of each range is used.
                particle.starts[i] = values[0];
                particle.ends[i] = values[2];
            }
            if (model.IsEnabled(param)) particle.params[i] = particle.starts[i];
        }
        particle.lifeTime = RandomFloat(model.GetLifeTimeMin(), model.GetLifeTimeMax());
        particle.curveBlend = RandomFloat(0.0f, 1.0f);
        // Gives curve parameters their value at age 0. It must come before the velocity, which is
        // divided by a mass that may itself follow a curve.
        Age(particle);
        particle.position = particle.previousPosition = emitter.GeneratePosition();
        particle.velocity = emitter.GenerateVelocity(particle.position, particle.Param(EParam::Mass));
    }
}

void Group::Sort() {
    // A z that is not a number sorts as 0, so the order stays strict.
    const auto depth = [](const Particle& p) { return std::isnan(p.position.Z) ? 0.0f : p.position.Z; };
    std::sort(m_particles.begin(), m_particles.end(),
              [&depth](const Particle& a, const Particle& b) { return depth(a) > depth(b); });
}

void Group::Render() const {
    if (m_renderer) m_renderer->Render(*this);
}

}  // namespace SPK
