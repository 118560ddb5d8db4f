#pragma once
// The animator interface over the animator record. An animator changes one widget over
// time (update animators) or draws over it while it is drawn (render animators); the widget
// drops it when its Update answers false.
//
// Ownership: animators are held by shared pointers (the animator tables and the widgets'
// lists share them); an animator's target widget is not owned. An operation a kind does not
// implement throws XAbstractMethodCall.

#include "core/AbstractMethodCall.h"
#include "core/FlatStorage.h"
#include "core/Guid.h"
#include "core/LifeToken.h"
#include "generated/MEffectBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VE {

class IWidget;
class IWidgetAnimator;

// An animator table: a scene's animators from its "animators.xml", or the application-wide
// ones; walked in uid order.
using TAnimatorStorage = CFlatStorage<GuidT<GUID_ANIMATOR>, std::shared_ptr<IWidgetAnimator>>;

class IWidgetAnimator : public Generated::MEffectBase {
public:
    virtual ~IWidgetAnimator() = default;

    // Tells scripts holding a reference that the animator is gone.
    const CLifeToken& GetLifeToken() const { return m_lifeToken; }

    virtual const GuidT<GUID_ANIMATOR>& GetUid() const { throw XAbstractMethodCall(); }
    virtual const std::string& GetName() const { throw XAbstractMethodCall(); }
    virtual uint64_t GetStart() const { throw XAbstractMethodCall(); }
    virtual uint64_t GetDuration() const { throw XAbstractMethodCall(); }
    virtual const GuidT<GUID_ANIMATOR>& GetNextUid() const { throw XAbstractMethodCall(); }
    // Makes the widget the target; the record's start becomes absolute scene time.
    virtual void Attach(IWidget* /*widget*/) { throw XAbstractMethodCall(); }
    // The scene time in ms; false when the animator has ended.
    virtual bool Update(uint64_t /*time*/) { throw XAbstractMethodCall(); }
    // A new, separately owned copy; kinds that cannot be copied throw.
    virtual std::unique_ptr<IWidgetAnimator> Clone() const { throw XAbstractMethodCall(); }
    virtual EAnimatorType GetAnimatorType() const { return EAnimatorType::BadAnimatorType; }
    // A render animator runs before the widget's own picture when true, after it otherwise.
    virtual bool IsRenderBefore() const { throw XAbstractMethodCall(); }
    // The field an envelope drives; -1 for every other kind.
    virtual int32_t GetAnimatedField() const { return -1; }

protected:
    IWidgetAnimator() = default;
    IWidgetAnimator(const IWidgetAnimator&) = default;
    IWidgetAnimator& operator=(const IWidgetAnimator&) = default;

private:
    CLifeToken m_lifeToken;
};

}  // namespace VE
