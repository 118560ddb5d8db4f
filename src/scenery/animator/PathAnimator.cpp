/*
 * Moves a widget's pivot along a Bezier path by the share of the run that has passed; Attach must
 * come first, since it fixes the end that Update measures against.
 */
#include "scenery/animator/PathAnimator.h"

#include "scene_interfaces/IWidget.h"

namespace VE {

namespace {

constexpr float kDegreesPerRadian = 57.295784f;
constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

void CPathAnimator::Attach(IWidget* widget) {
    CAnimatorBase::Attach(widget);
    m_end = start + duration;
}

bool CPathAnimator::Update(uint64_t now) {
    if (now < start) return true;
    // Signed, so that a path without points gives -1 and not a huge number.
    const float last = float(int64_t(points.size()) - 1);
    if (duration == 0) {
        // Nothing to divide by: the run is over as soon as it begins.
        if (m_target) m_target->SetPosition(GetPoint(forward ? last : 0.0f).point - m_target->GetPivot());
        return false;
    }
    uint64_t elapsed = now - start;
    // A backward run counts the time left: with a duration of 1000 it stands at 750 after 250 ms.
    // Past the end it stays at 0, as the unsigned difference would wrap.
    if (!forward) elapsed = now <= m_end ? m_end - now : 0;
    const float t = float(elapsed) / float(duration) * last;
    const CBezierPath::TSample sample = GetPoint(t);
    if (m_target) {
        m_target->SetPosition(sample.point - m_target->GetPivot());
        // From the last point on the widget keeps the rotation it has.
        if (rotate && t < last)
            m_target->SetRotation((angleOffset * kDegreesPerRadian + sample.angle * kDegreesPerRadian) *
                                  kRadiansPerDegree);
    }
    return now <= m_end;
}

}  // namespace VE
