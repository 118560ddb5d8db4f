#pragma once
// An angle in radians; any float is valid, no range reduction.

namespace VE {

class TAngle {
public:
    TAngle() = default;
    explicit TAngle(float radians) : m_radians(radians) {}

    float GetRadians() const { return m_radians; }
    // Uses the single-precision value nearest 180 / pi, as stored data expects.
    float GetDegrees() const { return float(double(m_radians) * double(57.29578399658203f)); }

private:
    float m_radians = 0.0f;
};

}  // namespace VE
