#pragma once
// Moves its widget's pivot along its own Bezier path over a time span, optionally turning the
// widget with the path's direction. An update animator and the path it follows at once
// (scripts append points to it as to any path); copies are complete. Both bases carry their
// record: the names they share (uid, Save, Load) are reached through the base named.

#include "scenery/animator/AnimatorBase.h"
#include "scenery/animator/BezierPath.h"

#include <memory>

namespace VE {

class CPathAnimator : public CAnimatorBase, public CBezierPath {
public:
    // Base attach (start made scene time), end = start + duration.
    void Attach(IWidget* widget) override;
    // Per frame: nothing before the start; then the pivot on the path at the elapsed share
    // of the duration. False once past the end; a run of duration 0 puts the widget at the
    // end of its run when it starts and ends there.
    bool Update(uint64_t now) override;
    std::unique_ptr<IWidgetAnimator> Clone() const override { return std::make_unique<CPathAnimator>(*this); }

    uint64_t GetEnd() const { return m_end; }

    bool rotate = true;
    float angleOffset = 0.0f;  // radians, added to the path's angle when turning
    bool forward = true;       // false: from the last point to the first

private:
    uint64_t m_end = 0;
};

}  // namespace VE
