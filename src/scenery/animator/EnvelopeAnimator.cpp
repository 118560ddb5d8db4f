/*
 * Animates one widget field in three stages: time becomes a curve parameter t, the envelope turns
 * t into an amplitude, and the amplitude blends p_start into p_end for the field's setter. Attach
 * has to run first, because it binds the setter and fixes the end time. The setter table and
 * CurrentValue must use the same units, since a captured start value is later written back through
 * the setter.
 */
#include "scenery/animator/EnvelopeAnimator.h"

#include "interfaces/Services.h"
#include "core/FloatConversion.h"
#include "core/Random.h"
#include "generated/AttributeCodec.h"
#include "scene_interfaces/IWidget.h"

#include <algorithm>
#include <cmath>

namespace VE {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.295784f;

void SetNothing(IWidget&, float) {}

// The setter of each field code, in code order.
void (*const kSetters[])(IWidget&, float) = {
    SetNothing,
    [](IWidget& w, float v) { w.SetX(v); },
    [](IWidget& w, float v) { w.SetY(v); },
    [](IWidget& w, float v) { w.SetRotation(v * kRadiansPerDegree); },
    [](IWidget& w, float v) { w.SetWidth(v); },
    [](IWidget& w, float v) { w.SetHeight(v); },
    [](IWidget& w, float v) { w.SetScaleXY(v, v); },
    [](IWidget& w, float v) { w.SetScaleX(v); },
    [](IWidget& w, float v) { w.SetScaleY(v); },
    [](IWidget& w, float v) { w.SetAlphaF(v); },
    [](IWidget& w, float v) { w.SetRed(TruncatedLowByte(v * 255.0f)); },
    [](IWidget& w, float v) { w.SetGreen(TruncatedLowByte(v * 255.0f)); },
    [](IWidget& w, float v) { w.SetBlue(TruncatedLowByte(v * 255.0f)); },
};
constexpr int32_t kFieldCount = int32_t(sizeof(kSetters) / sizeof(kSetters[0]));

// Linear and user curves: t below 0 is 0; above 1 it is 1, or with looping its fraction.
float ClampTime(float t, bool loop) {
    t = std::max(t, 0.0f);
    // While looping, 2.25 becomes 0.25, but exactly 1 stays 1, so the curve's end value can still
    // be reached.
    if (t > 1.0f) t = loop ? t - std::floor(t) : 1.0f;
    return t;
}

}  // namespace

void CEnvelopeAnimator::Load(pugi::xml_node element) {
    CAnimatorBase::Load(element);
    for (pugi::xml_node vertex : element.children("Vertex"))
        points.push_back({ReadFloatAttribute(vertex, "x", 0.0f), ReadFloatAttribute(vertex, "y", 0.0f)});
}

void CEnvelopeAnimator::Attach(IWidget* widget) {
    CAnimatorBase::Attach(widget);
    // Computed after the base attach, so that a start changed there is carried into the end.
    m_end = start + duration;
    UpdateSound();
    // A code outside the table (only scripts can give one) drives nothing, like code 0.
    const int32_t field = int32_t(animatorfield);
    m_setter = field >= 0 && field < kFieldCount ? kSetters[field] : SetNothing;
}

bool CEnvelopeAnimator::Update(uint64_t now) {
    if (duration != 0 && now > m_end && !m_loop) {
        // A frame rarely falls exactly on the end, so the curve is applied once more at t 1,
        // whatever the speed. For the sine curve that is the middle of the amplitude range, not
        // a_end.
        Apply(1.0f);
        m_started = false;
        return false;
    }
    if (now < start) return true;
    // Captured on the first update at or after the start, not at Attach, so changes made to the
    // field during the delay are taken into account.
    if (!m_started && auto_p_s) p_start = CurrentValue();
    m_started = true;
    Apply(TimeParameter(now));
    return true;
}

// A positive speed, in t per millisecond, wins over the duration: 0.002 after 250 ms gives 0.5.
// The subtraction is unsigned and relies on Update having turned away times before start.
float CEnvelopeAnimator::TimeParameter(uint64_t now) const {
    const uint64_t elapsed = now - start;
    if (speed > 0.0f) return speed * float(elapsed);
    // Neither a speed nor a duration gives no rate at all: such a run stands at its end.
    if (duration == 0) return 1.0f;
    return float(elapsed) / float(duration);
}

void CEnvelopeAnimator::Apply(float t) {
    if (!m_target || !m_setter) return;
    // The amplitude is a blend factor: 0.25 between p_start 100 and p_end 300 sets 150. It is not
    // clamped, so amplitudes outside 0 to 1 overshoot.
    m_setter(*m_target, p_start + (p_end - p_start) * Evaluate(t));
}

float CEnvelopeAnimator::Evaluate(float t) const {
    const auto map = [this](float e) { return a_start + e * (a_end - a_start); };
    switch (envelope) {
    case Generated::EnvelopeType::Linear:
        return map(ClampTime(t, m_loop));
    case Generated::EnvelopeType::Sin: {
        // Starts in the middle of the range, peaks at t 0.5, is back in the middle at 1 and lowest
        // at 1.5; the period is 2.
        const float s = std::sin(irr::core::PI * t);
        return map(0.5f * s + 0.5f);
    }
    case Generated::EnvelopeType::Cos: {
        // Starts at a_end and reaches a_start at t 1, the opposite way to the linear curve.
        const float c = std::cos(irr::core::PI * t);
        return map(0.5f * c + 0.5f);
    }
    case Generated::EnvelopeType::Rnd:
        // Ignores t and draws a new value at each call, so the field jumps every frame.
        return map(RandomFloat01());
    case Generated::EnvelopeType::User: {
        // Points are expected in ascending x; without any the curve stays at a_start.
        if (points.empty()) return map(0.0f);
        t = ClampTime(t, m_loop);
        // Finds the first point beyond t and steps back one to get the segment's left end. With
        // points (0,0), (0.5,1), (1,0), t 0.75 picks (0.5,1) and gives 1 - 2 * 0.25 = 0.5. Before
        // the first point, the first segment is extended backwards.
        const auto above = std::upper_bound(points.begin(), points.end(), t,
                                            [](float value, const TPoint& p) { return value < p.x; });
        const size_t i = above == points.begin() ? 0 : size_t(above - points.begin()) - 1;
        if (i + 1 == points.size()) return map(points[i].y);
        const TPoint& a = points[i];
        const TPoint& b = points[i + 1];
        // Happens when t lies before two first points that share an x; the slope would divide by
        // zero.
        if (b.x == a.x) return map(a.y);
        return map(a.y + (b.y - a.y) / (b.x - a.x) * (t - a.x));
    }
    case Generated::EnvelopeType::Oscil: {
        // A cosine swing about the middle of the range that shrinks as t grows. For 0 to 10 with
        // attn 1 it gives 0 at t 0, 7.5 at t 1 and about 3.3 at t 2; with attn 0 it swings the
        // full range.
        const float h = (a_end - a_start) * 0.5f;
        const float c = std::cos(irr::core::PI * t);
        const float decay = attn * t + 1.0f;
        const float amplitude = h / decay;
        return (a_start + h) - c * amplitude;
    }
    }
    return 0.0f;
}

// Inverse of the setters' unit conversions: degrees for the angle, 0 to 1 for colours (byte 51
// reads as 0.2). The uniform scale is represented by the X scale alone.
float CEnvelopeAnimator::CurrentValue() const {
    if (!m_target) return 0.0f;
    const IWidget& w = *m_target;
    switch (animatorfield) {
    case EAnimatorField::X: return w.GetX();
    case EAnimatorField::Y: return w.GetY();
    case EAnimatorField::Angle: return w.GetRotationWrapped() * kDegreesPerRadian;
    case EAnimatorField::Width: return w.GetWidth();
    case EAnimatorField::Height: return w.GetHeight();
    case EAnimatorField::Scale:
    case EAnimatorField::ScaleX: return w.GetScaleX();
    case EAnimatorField::ScaleY: return w.GetScaleY();
    case EAnimatorField::Alpha: return w.GetAlphaF();
    case EAnimatorField::Red: return float(w.GetRed()) / 255.0f;
    case EAnimatorField::Green: return float(w.GetGreen()) / 255.0f;
    case EAnimatorField::Blue: return float(w.GetBlue()) / 255.0f;
    default: return 0.0f;
    }
}

// Fills in the settings only; the setter and the end time are not bound until Attach.
std::shared_ptr<CEnvelopeAnimator> MakeEnvelope(EAnimatorField field, Generated::EnvelopeType curve, float ampFrom,
                                                float ampTo, float paramFrom, float paramTo, uint64_t start,
                                                uint64_t duration) {
    auto envelope = std::make_shared<CEnvelopeAnimator>();
    envelope->animatorfield = field;
    envelope->envelope = curve;
    envelope->a_start = ampFrom;
    envelope->a_end = ampTo;
    envelope->p_start = paramFrom;
    envelope->p_end = paramTo;
    envelope->start = start;
    envelope->duration = duration;
    return envelope;
}

}  // namespace VE
