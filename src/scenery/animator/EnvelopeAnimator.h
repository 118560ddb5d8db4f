#pragma once
// Drives one numeric field of its widget (position, angle, size, scale, alpha or a colour
// channel) from p_start to p_end along a curve, the envelope, over the run's time. An update
// animator; copies are complete (target, setter, end, state).

#include "scenery/animator/AnimatorBase.h"

#include <memory>
#include <vector>

namespace VE {

class CEnvelopeAnimator : public CAnimatorBase {
public:
    struct TPoint {
        float x = 0, y = 0;
    };

    CEnvelopeAnimator() { animatortype = EAnimatorType::Envelope; }

    // The record, then every "Vertex" child's "x" and "y" appended to the user curve.
    void Load(pugi::xml_node element) override;
    // Base attach, end = start + duration, the setter of the field bound.
    void Attach(IWidget* widget) override;
    // Per frame: false (after applying the curve's end) once a run with a duration and no
    // loop is past its end.
    bool Update(uint64_t now) override;
    std::unique_ptr<IWidgetAnimator> Clone() const override { return std::make_unique<CEnvelopeAnimator>(*this); }
    EAnimatorType GetAnimatorType() const override { return EAnimatorType::Envelope; }
    int32_t GetAnimatedField() const override { return int32_t(animatorfield); }

    // Script setters: they store only (end stays as Attach fixed it).
    void SetAmplEnd(float value) { a_end = value; }
    void SetParamStart(float value) { p_start = value; }
    void SetParamEnd(float value) { p_end = value; }
    void SetStart(uint64_t value) { start = value; }
    void SetDuration(uint64_t value) { duration = value; }
    void SetLoop(bool on) { m_loop = on; }
    bool GetLoop() const { return m_loop; }

    // The curve at the time parameter t, mapped into [a_start, a_end] (oscil is its own).
    float Evaluate(float t) const;

    std::vector<TPoint> points;

private:
    using TSetter = void (*)(IWidget& widget, float value);

    float TimeParameter(uint64_t now) const;
    void Apply(float t);
    float CurrentValue() const;

    TSetter m_setter = nullptr;
    uint64_t m_end = 0;
    bool m_started = false;
    bool m_loop = false;
};

// An envelope of that curve on the field made in code: amplitude and parameter from their
// first to their second value, `start` ms after it is attached, for `duration` ms.
std::shared_ptr<CEnvelopeAnimator> MakeEnvelope(EAnimatorField field, Generated::EnvelopeType curve, float ampFrom,
                                                float ampTo, float paramFrom, float paramTo, uint64_t start,
                                                uint64_t duration);

// A linear one, which runs the value from `from` to `to` either as its amplitude (parameter 0
// to 1) or as its parameter (amplitude 0 to 1).
inline std::shared_ptr<CEnvelopeAnimator> MakeLinearEnvelope(EAnimatorField field, float ampFrom, float ampTo,
                                                             float paramFrom, float paramTo, uint64_t start,
                                                             uint64_t duration) {
    return MakeEnvelope(field, Generated::EnvelopeType::Linear, ampFrom, ampTo, paramFrom, paramTo, start, duration);
}

}  // namespace VE
