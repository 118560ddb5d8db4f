#pragma once
// Emitters: start new particles at points of their zone, at a flow in particles per second,
// with a speed drawn between the force's minimum and maximum (divided by the particle's
// mass) in a direction that depends on the emitter's kind.
//
// Ownership: emitters are held by shared pointers (a group holds its emitters); an emitter
// holds its zone.

#include "particles/engine/Zone.h"

#include <memory>

namespace SPK {

class Emitter {
public:
    static constexpr int32_t kUnlimitedTank = -1;

    virtual ~Emitter() = default;

    // Without a zone particles start at the origin.
    void SetZone(std::shared_ptr<Zone> zone) { m_zone = std::move(zone); }
    const std::shared_ptr<Zone>& GetZone() const { return m_zone; }
    // Particles per second; a flow that is not above 0 emits nothing.
    void SetFlow(float flow) { m_flow = flow; }
    float GetFlow() const { return m_flow; }
    void SetForce(float min, float max) {
        m_forceMin = min;
        m_forceMax = max;
    }
    float GetForceMin() const { return m_forceMin; }
    float GetForceMax() const { return m_forceMax; }
    // How many particles are left to emit; a negative tank never runs dry (the default).
    void SetTank(int32_t tank) { m_tank = tank; }
    int32_t GetTank() const { return m_tank; }
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    // Per step: the particles due over `seconds` at the flow, taken from the tank; at most
    // `room` of them are returned, the rest are lost as if emitted into a full group.
    uint32_t TakeEmissionCount(float seconds, uint32_t room);
    // Per new particle: where it starts and how it flies.
    Vector3D GeneratePosition() const;
    Vector3D GenerateVelocity(const Vector3D& position, float mass) const;

protected:
    Emitter() = default;
    // A unit vector, or no length for no motion.
    virtual Vector3D GenerateDirection(const Vector3D& position) const = 0;

private:
    std::shared_ptr<Zone> m_zone;
    float m_flow = 0.0f;
    float m_forceMin = 0.0f, m_forceMax = 0.0f;
    int32_t m_tank = kUnlimitedTank;
    bool m_active = true;
    double m_due = 0.0;  // particles owed by the flow, fractions carried to the next step
};

// Along one fixed direction (no length: no motion).
class StraightEmitter final : public Emitter {
public:
    explicit StraightEmitter(const Vector3D& direction);
    const Vector3D& GetDirection() const { return m_direction; }

private:
    Vector3D GenerateDirection(const Vector3D&) const override { return m_direction; }
    Vector3D m_direction;
};

// Inside a cone around a direction: at an angle from it between half of the two angles
// (radians, full apertures), all round it.
class SphericEmitter final : public Emitter {
public:
    SphericEmitter(const Vector3D& direction, float angleA, float angleB);

private:
    Vector3D GenerateDirection(const Vector3D&) const override;
    Vector3D m_direction, m_axisU, m_axisV;
    float m_cosMin, m_cosMax;
    bool m_hasDirection;
};

// Along the zone's outward normal at the starting point, or against it when inverted.
class NormalEmitter final : public Emitter {
public:
    explicit NormalEmitter(bool inverted) : m_inverted(inverted) {}
    bool IsInverted() const { return m_inverted; }

private:
    Vector3D GenerateDirection(const Vector3D& position) const override;
    bool m_inverted;
};

}  // namespace SPK
