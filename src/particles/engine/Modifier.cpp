/*
 * Applies zone-triggered effects to one particle at a time. Process tests the trigger against the
 * particle's previous and current positions, then calls the kind's own Modify, which marks the
 * particle killed or changes its velocity or position. Only the intersect trigger hands over a
 * border hit. Nothing is stored in the modifier along the way, so the outcome for one particle
 * does not depend on another.
 */
#include "particles/engine/Modifier.h"

#include <algorithm>
#include <cmath>

namespace SPK {

namespace {

constexpr uint32_t Bit(ETrigger trigger) { return uint32_t(trigger); }

// How far off the border an obstacle leaves a particle it bounced, in pixels.
constexpr float kClearance = 1e-3f;

}  // namespace

// Clearing the lowest bit must leave nothing: 6 & 5 is 4 and is refused, 8 & 7 is 0 and goes on to
// the mask test.
bool Modifier::SetTrigger(int32_t code) {
    // Exactly one known bit, and one this kind takes.
    if (code <= 0 || (code & (code - 1)) != 0 || (uint32_t(code) & m_accepted) == 0) return false;
    m_trigger = ETrigger(code);
    return true;
}

void Modifier::Process(Particle& particle, float seconds) const {
    if (!m_active) return;
    // Without a zone the trigger is not looked at, so a destroyer then kills every particle it is
    // given. This has to come before the switch, whose cases use m_zone unchecked.
    if (!m_zone || m_trigger == ETrigger::Always) return Modify(particle, seconds, nullptr);
    switch (m_trigger) {
    case ETrigger::InsideZone:
        if (m_zone->Contains(particle.position)) Modify(particle, seconds, nullptr);
        return;
    case ETrigger::OutsideZone:
        if (!m_zone->Contains(particle.position)) Modify(particle, seconds, nullptr);
        return;
    case ETrigger::IntersectZone: {
        TZoneHit hit;
        if (m_zone->Intersects(particle.previousPosition, particle.position, hit)) Modify(particle, seconds, &hit);
        return;
    }
    case ETrigger::EnterZone:
        // Only the two ends of the step count: a particle that crosses the whole zone within one
        // step neither enters nor exits.
        if (!m_zone->Contains(particle.previousPosition) && m_zone->Contains(particle.position))
            Modify(particle, seconds, nullptr);
        return;
    case ETrigger::ExitZone:
        if (m_zone->Contains(particle.previousPosition) && !m_zone->Contains(particle.position))
            Modify(particle, seconds, nullptr);
        return;
    case ETrigger::Always:
        return;
    }
}

Destroyer::Destroyer()
    : Modifier(ETrigger::InsideZone, Bit(ETrigger::InsideZone) | Bit(ETrigger::OutsideZone) |
                                         Bit(ETrigger::IntersectZone) | Bit(ETrigger::EnterZone) |
                                         Bit(ETrigger::ExitZone)) {}

Obstacle::Obstacle() : Modifier(ETrigger::IntersectZone, Bit(ETrigger::IntersectZone)) {}

void Obstacle::Modify(Particle& particle, float, const TZoneHit* hit) const {
    // Null arrives here when the obstacle has no zone.
    if (!hit) return;
    // The normal enters twice, so its sign does not matter, but it must have length 1. With normal
    // (0, -1, 0) and velocity (3, 4, 0), across is (0, 4, 0) and along (3, 0, 0); bouncing 0.5 and
    // friction 1 give (3, -2, 0).
    const Vector3D across = hit->normal * particle.velocity.dotProduct(hit->normal);
    const Vector3D along = particle.velocity - across;
    particle.velocity = along * m_friction - across * m_bouncing;
    // Just off the border on the side the particle came from: a particle resting on the
    // border would otherwise start its next step on it, and rounding could let it through.
    const float side = (particle.previousPosition - hit->point).dotProduct(hit->normal) < 0.0f ? -1.0f : 1.0f;
    particle.position = hit->point + hit->normal * (side * kClearance);
}

PointMass::PointMass()
    : Modifier(ETrigger::InsideZone,
               Bit(ETrigger::Always) | Bit(ETrigger::InsideZone) | Bit(ETrigger::OutsideZone)) {}

void PointMass::Modify(Particle& particle, float seconds, const TZoneHit*) const {
    const Vector3D toward = m_position - particle.position;
    const float distanceSQ = toward.getLengthSQ();
    // On the point itself there is no direction to pull in, and the division below would be by
    // zero. The negated test also stops a distance that is not a number.
    if (!(distanceSQ > 0.0f)) return;
    // Caps the pull near the point: with mass 1 and minimum distance 0.05 the divisor never falls
    // below 0.0025, so the pull stays at or below 400.
    const float limited = std::max(distanceSQ, m_minDistance * m_minDistance);
    const float mass = particle.Param(EParam::Mass);
    const float pull = m_mass / limited / (mass > 0.0f ? mass : 1.0f);
    particle.velocity += toward * (pull * seconds / std::sqrt(distanceSQ));
}

Vortex::Vortex(const Vector3D& position, const Vector3D& direction, float rotationSpeed, float attractionSpeed)
    : Modifier(ETrigger::Always, Bit(ETrigger::Always) | Bit(ETrigger::InsideZone) | Bit(ETrigger::OutsideZone)),
      m_position(position), m_rotationSpeed(rotationSpeed), m_attractionSpeed(attractionSpeed) {
    SetDirection(direction);
}

// The zero fallback is what Modify checks for to do nothing.
void Vortex::SetDirection(const Vector3D& direction) { m_direction = NormalizeOr(direction, Vector3D(0, 0, 0)); }

void Vortex::Modify(Particle& particle, float seconds, const TZoneHit*) const {
    if (m_direction.getLengthSQ() == 0.0f) return;
    const Vector3D offset = particle.position - m_position;
    const Vector3D axial = m_direction * offset.dotProduct(m_direction);
    const Vector3D radial = offset - axial;
    const float distance = radial.getLength();
    // Tested before the on-axis return below, so a particle exactly on the axis still dies when
    // the eye radius is above 0.
    if (m_killing && distance < m_eyeRadius) {
        particle.killed = true;
        return;
    }
    if (!(distance > 1e-6f)) return;
    // A speed along the circle becomes an angle through the radius: 100 pixels per second at
    // distance 50 is 2 radians per second.
    const float angle = (m_angular ? m_rotationSpeed : m_rotationSpeed / distance) * seconds;
    // Rotation about a unit axis; radial is perpendicular to it, so these two terms are enough and
    // the length is kept.
    const Vector3D turned = radial * std::cos(angle) + m_direction.crossProduct(radial) * std::sin(angle);
    const float attracted = m_linear ? distance - m_attractionSpeed * seconds
                                     : distance * (1.0f - m_attractionSpeed * seconds);
    // Stops at the axis instead of overshooting to the far side: distance 5 with linear speed 100
    // over 0.1 s gives -5, taken as 0.
    const float newDistance = attracted > 0.0f ? attracted : 0.0f;
    particle.position = m_position + axial + turned * (newDistance / distance);
}

}  // namespace SPK
