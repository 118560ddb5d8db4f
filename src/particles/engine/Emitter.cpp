/*
 * Works out how many particles an emitter starts in a step, and where and how fast each one flies
 * off. Group::Update asks for the count, then Group::Emit draws a position and a velocity for each
 * particle. The position comes first because a normal emitter takes its direction from it.
 */
#include "particles/engine/Emitter.h"

#include <algorithm>
#include <cmath>

namespace SPK {

namespace {

// More particles than any group can hold: what a step is never asked to emit.
constexpr double kMostDue = 1e9;

}  // namespace

uint32_t Emitter::TakeEmissionCount(float seconds, uint32_t room) {
    if (!m_active || m_tank == 0 || !(m_flow > 0.0f) || !(seconds > 0.0f)) return 0;
    // Fractions are carried over: at a flow of 10, a step of 0.25 s owes 2.5, so 2 start and 0.5
    // stays; the next such step owes 3.
    m_due += double(m_flow) * double(seconds);
    double due = std::floor(m_due);
    // Also true for an infinite amount; clearing m_due then keeps infinity minus infinity from
    // leaving it not a number for good.
    if (!(due < kMostDue)) {
        due = kMostDue;
        m_due = 0.0;
    } else {
        m_due -= due;
    }
    if (m_tank > 0) {
        // The tank pays for all particles due, before room is applied: with tank 10, due 4 and
        // room 1, one is returned and 6 remain.
        due = std::min(due, double(m_tank));
        m_tank -= int32_t(due);
    }
    return uint32_t(std::min(due, double(room)));
}

Vector3D Emitter::GeneratePosition() const { return m_zone ? m_zone->GeneratePosition() : Vector3D(0, 0, 0); }

Vector3D Emitter::GenerateVelocity(const Vector3D& position, float mass) const {
    const float speed = RandomFloat(m_forceMin, m_forceMax) / (mass > 0.0f ? mass : 1.0f);
    return GenerateDirection(position) * speed;
}

StraightEmitter::StraightEmitter(const Vector3D& direction)
    : m_direction(NormalizeOr(direction, Vector3D(0, 0, 0))) {}

SphericEmitter::SphericEmitter(const Vector3D& direction, float angleA, float angleB)
    : m_direction(NormalizeOr(direction, Vector3D(0, 0, 0))) {
    m_hasDirection = m_direction.getLengthSQ() > 0.0f;
    // The helper axis must not be parallel to the direction, or the cross product would have no
    // length.
    const Vector3D other = std::fabs(m_direction.X) < 0.9f ? Vector3D(1, 0, 0) : Vector3D(0, 1, 0);
    m_axisU = m_direction.crossProduct(other).normalize();
    m_axisV = m_direction.crossProduct(m_axisU);
    const float halfA = std::clamp(std::fabs(angleA) * 0.5f, 0.0f, 3.1415927f);
    const float halfB = std::clamp(std::fabs(angleB) * 0.5f, 0.0f, 3.1415927f);
    // Uniform over the band of the sphere between the two cones.
    m_cosMin = std::cos(std::max(halfA, halfB));
    m_cosMax = std::cos(std::min(halfA, halfB));
    // A cosine that is not a number narrows the cone to the direction itself.
    if (!std::isfinite(m_cosMin) || !std::isfinite(m_cosMax)) m_cosMin = m_cosMax = 1.0f;
}

Vector3D SphericEmitter::GenerateDirection(const Vector3D&) const {
    if (!m_hasDirection) return Vector3D(0, 0, 0);
    const float cosTheta = RandomFloat(m_cosMin, m_cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = RandomFloat(0.0f, 6.2831853f);
    return m_direction * cosTheta + (m_axisU * std::cos(phi) + m_axisV * std::sin(phi)) * sinTheta;
}

Vector3D NormalEmitter::GenerateDirection(const Vector3D& position) const {
    const std::shared_ptr<Zone>& zone = GetZone();
    const Vector3D normal = zone ? zone->ComputeNormal(position) : RandomUnitVector();
    return m_inverted ? -normal : normal;
}

}  // namespace SPK
