#pragma once
// Zones: the places where emitters start particles and where modifiers act. A zone has a
// position that the particle animators move every frame; every other shape value is fixed
// when the zone is made.
//
// Ownership: zones are held by shared pointers (an emitter or a modifier holds its zone).

#include "particles/engine/ParticleBase.h"

namespace SPK {

// Where a particle's step crossed a zone's border, and the border's normal there.
struct TZoneHit {
    Vector3D point;
    Vector3D normal;
};

class Zone {
public:
    virtual ~Zone() = default;

    const Vector3D& GetPosition() const { return m_position; }
    void SetPosition(const Vector3D& position) { m_position = position; }

    // A point of the zone (inside it for the shapes with a volume or an area).
    virtual Vector3D GeneratePosition() const = 0;
    // Whether the point is inside; shapes without volume contain nothing.
    virtual bool Contains(const Vector3D& point) const = 0;
    // The first crossing of the border by the segment from -> to, excluding its start.
    virtual bool Intersects(const Vector3D& from, const Vector3D& to, TZoneHit& hit) const = 0;
    // The outward direction at a point (normal emitters), random where the shape has none.
    virtual Vector3D ComputeNormal(const Vector3D& point) const = 0;

protected:
    explicit Zone(const Vector3D& position) : m_position(position) {}

    Vector3D m_position;
};

class Point final : public Zone {
public:
    explicit Point(const Vector3D& position) : Zone(position) {}

    Vector3D GeneratePosition() const override { return m_position; }
    bool Contains(const Vector3D&) const override { return false; }
    bool Intersects(const Vector3D&, const Vector3D&, TZoneHit&) const override { return false; }
    Vector3D ComputeNormal(const Vector3D& point) const override;
};

class Sphere final : public Zone {
public:
    // A negative radius counts as its size.
    Sphere(const Vector3D& position, float radius);

    float GetRadius() const { return m_radius; }
    Vector3D GeneratePosition() const override;
    bool Contains(const Vector3D& point) const override;
    bool Intersects(const Vector3D& from, const Vector3D& to, TZoneHit& hit) const override;
    Vector3D ComputeNormal(const Vector3D& point) const override;

private:
    float m_radius;
};

// An axis-aligned box centred on its position; the dimension is its full size per axis.
class AABox final : public Zone {
public:
    AABox(const Vector3D& position, const Vector3D& dimension);

    const Vector3D& GetDimension() const { return m_dimension; }
    Vector3D GeneratePosition() const override;
    bool Contains(const Vector3D& point) const override;
    bool Intersects(const Vector3D& from, const Vector3D& to, TZoneHit& hit) const override;
    // The normal of the face nearest to the point.
    Vector3D ComputeNormal(const Vector3D& point) const override;

private:
    Vector3D m_dimension;
};

// An infinite plane. Particles start at its position (it has no finite area to spread
// them over); the side its normal points away from is inside. A normal without length is
// the screen's normal (0, 0, 1).
class Plane final : public Zone {
public:
    Plane(const Vector3D& position, const Vector3D& normal);

    const Vector3D& GetNormal() const { return m_normal; }
    Vector3D GeneratePosition() const override { return m_position; }
    bool Contains(const Vector3D& point) const override;
    bool Intersects(const Vector3D& from, const Vector3D& to, TZoneHit& hit) const override;
    Vector3D ComputeNormal(const Vector3D&) const override { return m_normal; }

private:
    Vector3D m_normal;
};

// A flat ring (a disc when the smaller radius is 0) around its position, facing its normal
// (the screen's normal when it has no length). It has no volume.
class Ring final : public Zone {
public:
    Ring(const Vector3D& position, const Vector3D& normal, float minRadius, float maxRadius);

    const Vector3D& GetNormal() const { return m_normal; }
    float GetMinRadius() const { return m_minRadius; }
    float GetMaxRadius() const { return m_maxRadius; }
    Vector3D GeneratePosition() const override;
    bool Contains(const Vector3D&) const override { return false; }
    bool Intersects(const Vector3D& from, const Vector3D& to, TZoneHit& hit) const override;
    Vector3D ComputeNormal(const Vector3D&) const override { return m_normal; }

private:
    Vector3D m_normal, m_axisU, m_axisV;  // the normal and two directions in the ring's plane
    float m_minRadius, m_maxRadius;
};

// A segment between two bounds; its position is their middle, and moving it moves both.
class Line final : public Zone {
public:
    Line(const Vector3D& bound1, const Vector3D& bound2);

    Vector3D GetBound1() const { return m_position - m_halfSpan; }
    Vector3D GetBound2() const { return m_position + m_halfSpan; }
    Vector3D GeneratePosition() const override;
    bool Contains(const Vector3D&) const override { return false; }
    bool Intersects(const Vector3D&, const Vector3D&, TZoneHit&) const override { return false; }
    Vector3D ComputeNormal(const Vector3D& point) const override;

private:
    Vector3D m_halfSpan;
};

}  // namespace SPK
