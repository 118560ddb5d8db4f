#pragma once
// Modifiers: act on a group's particles every step when their trigger holds for their zone
// (inside it, outside it, crossing its border...). A modifier without a zone acts on every
// particle.
//
// Ownership: modifiers are held by shared pointers (a group holds its modifiers); a
// modifier holds its zone.

#include "particles/engine/Particle.h"
#include "particles/engine/Zone.h"

#include <memory>

namespace SPK {

// Trigger codes; each kind of modifier takes only some of them.
enum class ETrigger : int32_t {
    Always = 1,
    InsideZone = 2,
    OutsideZone = 4,
    IntersectZone = 8,  // the step crossed the border
    EnterZone = 16,
    ExitZone = 32
};

class Modifier {
public:
    virtual ~Modifier() = default;

    // False, keeping the trigger, for a code this kind does not take.
    bool SetTrigger(int32_t code);
    ETrigger GetTrigger() const { return m_trigger; }
    void SetZone(std::shared_ptr<Zone> zone) { m_zone = std::move(zone); }
    const std::shared_ptr<Zone>& GetZone() const { return m_zone; }
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    // Per particle per step, after the particle moved.
    void Process(Particle& particle, float seconds) const;

protected:
    Modifier(ETrigger trigger, uint32_t acceptedTriggers) : m_trigger(trigger), m_accepted(acceptedTriggers) {}
    // `hit` is the border crossing for the intersect trigger, else null.
    virtual void Modify(Particle& particle, float seconds, const TZoneHit* hit) const = 0;

private:
    std::shared_ptr<Zone> m_zone;
    ETrigger m_trigger;
    uint32_t m_accepted;
    bool m_active = true;
};

// Kills the particles. Triggers: inside (the default), outside, intersect, enter, exit.
class Destroyer final : public Modifier {
public:
    Destroyer();

private:
    void Modify(Particle& particle, float, const TZoneHit*) const override { particle.killed = true; }
};

// Bounces the particles off the zone's border: the velocity across the border is reversed
// and scaled by the bouncing ratio, the velocity along it scaled by the friction, and the
// particle put back on the border. Trigger: intersect.
class Obstacle final : public Modifier {
public:
    Obstacle();

    // A negative ratio counts as 0.
    void SetBouncingRatio(float ratio) { m_bouncing = ratio > 0.0f ? ratio : 0.0f; }
    float GetBouncingRatio() const { return m_bouncing; }
    void SetFriction(float friction) { m_friction = friction; }
    float GetFriction() const { return m_friction; }

private:
    void Modify(Particle& particle, float seconds, const TZoneHit* hit) const override;
    float m_bouncing = 1.0f, m_friction = 1.0f;
};

// Pulls the particles towards a point with mass / max(distance, minimum distance)^2 per
// second, divided by the particle's mass. Triggers: always, inside (the default), outside.
class PointMass final : public Modifier {
public:
    PointMass();

    void SetPosition(const Vector3D& position) { m_position = position; }
    const Vector3D& GetPosition() const { return m_position; }
    void SetMass(float mass) { m_mass = mass; }
    float GetMass() const { return m_mass; }
    void SetMinDistance(float distance) { m_minDistance = distance; }
    float GetMinDistance() const { return m_minDistance; }

private:
    void Modify(Particle& particle, float seconds, const TZoneHit*) const override;
    Vector3D m_position{0, 0, 0};
    float m_mass = 1.0f, m_minDistance = 0.05f;
};

// Turns the particles round an axis through its position and draws them towards it.
// Rotation speed: radians per second (angular) or pixels per second along the circle;
// attraction speed: pixels per second (linear) or the part of the distance per second.
// Particles closer to the axis than the eye radius die when killing is on. Triggers:
// always (the default), inside, outside.
class Vortex final : public Modifier {
public:
    Vortex(const Vector3D& position, const Vector3D& direction, float rotationSpeed, float attractionSpeed);

    void SetPosition(const Vector3D& position) { m_position = position; }
    const Vector3D& GetPosition() const { return m_position; }
    // Normalised; a direction without length stops the vortex.
    void SetDirection(const Vector3D& direction);
    const Vector3D& GetDirection() const { return m_direction; }
    void SetRotationSpeed(float speed, bool angular) {
        m_rotationSpeed = speed;
        m_angular = angular;
    }
    float GetRotationSpeed() const { return m_rotationSpeed; }
    bool IsRotationSpeedAngular() const { return m_angular; }
    void SetAttractionSpeed(float speed, bool linear) {
        m_attractionSpeed = speed;
        m_linear = linear;
    }
    float GetAttractionSpeed() const { return m_attractionSpeed; }
    bool IsAttractionSpeedLinear() const { return m_linear; }
    // Its size.
    void SetEyeRadius(float radius) { m_eyeRadius = radius < 0.0f ? -radius : radius; }
    float GetEyeRadius() const { return m_eyeRadius; }
    void EnableParticleKilling(bool kill) { m_killing = kill; }
    bool IsParticleKillingEnabled() const { return m_killing; }

private:
    void Modify(Particle& particle, float seconds, const TZoneHit*) const override;
    Vector3D m_position, m_direction;
    float m_rotationSpeed, m_attractionSpeed;
    float m_eyeRadius = 0.0f;
    bool m_angular = true, m_linear = true, m_killing = false;
};

}  // namespace SPK
