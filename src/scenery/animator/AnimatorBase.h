#pragma once
// What every animator kind shares: the record's own values behind the interface and the
// target widget. A copy copies the record and the target.

#include "scene_interfaces/IWidgetAnimator.h"

#include <memory>
#include <string>

namespace VE {

class CAnimatorBase : public IWidgetAnimator {
public:
    // A bare base (scripts make one) has the interface's behaviour: it neither updates nor
    // copies.
    CAnimatorBase() = default;

    const GuidT<GUID_ANIMATOR>& GetUid() const override { return uid; }
    const std::string& GetName() const override { return _name; }
    uint64_t GetStart() const override { return start; }
    uint64_t GetDuration() const override { return duration; }
    const GuidT<GUID_ANIMATOR>& GetNextUid() const override { return next; }
    // The widget becomes the target; its scene's time is added to start.
    void Attach(IWidget* widget) override;
    bool IsRenderBefore() const override { return r_before; }

    IWidget* GetTarget() const { return m_target; }

protected:
    CAnimatorBase(const CAnimatorBase&) = default;
    CAnimatorBase& operator=(const CAnimatorBase&) = default;

    IWidget* m_target = nullptr;  // not owned
};

// The scene time of the widget's scene; 0 for a widget without a scene.
uint64_t SceneTimeOf(const IWidget& widget);

// The first animator of the table, in uid order, whose name equals the name; none when no
// animator has it (or it is not an animator base).
CAnimatorBase* FindAnimatorByName(const TAnimatorStorage& table, const std::string& name);

// A copy of a stored animator for a widget. A kind that cannot be copied gives none and the
// error entry "Animator can't be copied: " + its uid and name.
std::shared_ptr<IWidgetAnimator> CopyAnimator(const IWidgetAnimator& animator);

}  // namespace VE
