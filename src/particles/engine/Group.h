#pragma once
// A particle group: the particles of one model, started by the group's emitters, acted on
// by its modifiers and gravity, and drawn by its renderer.
//
// Each step (Update) first ages every particle: one whose age reaches its life time dies
// (unless the model is immortal); the others get their parameters for their new age, fall
// by the gravity, move by their velocity and meet the modifiers in the order added. Then
// the emitters, in the order added, start the particles due over the step, as long as the
// group has room (capacity). New particles start at age 0 and do not move in the step that
// made them.
//
// Ownership: groups are held by shared pointers; a group holds its model, emitters,
// modifiers and renderer by shared pointers, so these may be shared between groups.

#include "particles/engine/Emitter.h"
#include "particles/engine/Model.h"
#include "particles/engine/Modifier.h"
#include "particles/engine/Particle.h"

#include <memory>
#include <vector>

namespace SPK {

namespace IRR {
class IRRQuadRenderer;
}

class Group {
public:
    // The most particles a group holds, whatever capacity it is given.
    static constexpr int32_t kMaxCapacity = 100000;

    // A capacity below 0 counts as 0, one above kMaxCapacity as kMaxCapacity; a null model
    // is a model with no parameter enabled.
    Group(std::shared_ptr<Model> model, int32_t capacity);

    const Model& GetModel() const { return *m_model; }
    int32_t GetCapacity() const { return m_capacity; }

    // Pixels per second per second.
    void SetGravity(const Vector3D& gravity) { m_gravity = gravity; }
    const Vector3D& GetGravity() const { return m_gravity; }
    // Sorted groups draw their particles farthest first (largest z first).
    void EnableSorting(bool sorting) { m_sorting = sorting; }
    bool IsSortingEnabled() const { return m_sorting; }

    // A null emitter or modifier, or one already in the group, is ignored.
    void AddEmitter(std::shared_ptr<Emitter> emitter);
    const std::vector<std::shared_ptr<Emitter>>& GetEmitters() const { return m_emitters; }
    void AddModifier(std::shared_ptr<Modifier> modifier);
    const std::vector<std::shared_ptr<Modifier>>& GetModifiers() const { return m_modifiers; }
    // Null: the group draws nothing.
    void SetRenderer(std::shared_ptr<IRR::IRRQuadRenderer> renderer);
    const std::shared_ptr<IRR::IRRQuadRenderer>& GetRenderer() const { return m_renderer; }

    size_t GetNbParticles() const { return m_particles.size(); }
    const Particle& GetParticle(size_t index) const { return m_particles[index]; }

    // Per frame: one step of the given seconds as described above (a step that is not
    // above 0 does nothing). No step limits apply here; systems apply them. Allocates only
    // while the group grows towards its capacity.
    void Update(float seconds);
    // Per frame: draws the particles through the renderer.
    void Render() const;

private:
    void Age(Particle& particle) const;
    void Emit(Emitter& emitter, uint32_t count);
    void Sort();

    std::shared_ptr<Model> m_model;
    int32_t m_capacity;
    Vector3D m_gravity{0, 0, 0};
    bool m_sorting = false;
    std::vector<std::shared_ptr<Emitter>> m_emitters;
    std::vector<std::shared_ptr<Modifier>> m_modifiers;
    std::shared_ptr<IRR::IRRQuadRenderer> m_renderer;
    std::vector<Particle> m_particles;
    // The parameters whose values change with age, found once from the model.
    std::vector<int> m_mutableParams;
    std::vector<std::pair<int, const Interpolator*>> m_curves;
};

}  // namespace SPK
