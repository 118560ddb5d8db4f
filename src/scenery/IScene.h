#pragma once
// The scene interface over the scene model: what records, widgets, animators and widget
// references ask of the scene that owns them. The application keeps one scene per layer by
// shared pointer; others hold it without owning. An operation a scene class does not
// implement throws XAbstractMethodCall.

#include "core/AbstractMethodCall.h"
#include "core/Guid.h"
#include "core/PathTemplate.h"
#include "generated/MScene.h"
#include "scenery/animator/IWidgetAnimator.h"

#include <boost/python.hpp>
#include <vector2d.h>

#include <cstdint>
#include <memory>

namespace VE {

class IWidget;

namespace Internal {
class CWidgetTree;
}

}  // namespace VE

namespace QRT {
class CSparkLoader;
}

namespace VE {

class IScene : public Generated::MScene {
public:
    virtual ~IScene() = default;

    // The layer (EApplicationSceneLayer) the scene is on.
    virtual int32_t GetLayer() const { throw XAbstractMethodCall(); }
    // The scene folder, "data/locations/" + the scene's name.
    virtual const TPathTemplate& GetPath() const { throw XAbstractMethodCall(); }
    // The scene's script class; records generate their methods on it.
    virtual boost::python::object GetScriptClass() const { throw XAbstractMethodCall(); }
    // The scene's script object, the one argument of record methods.
    virtual boost::python::object GetScriptObjectRef() const { throw XAbstractMethodCall(); }
    // The scene's particle effects ("particles.xml" in its "particles" folder).
    virtual QRT::CSparkLoader& GetEffectLoader() { throw XAbstractMethodCall(); }
    // The scene clock in ms; animators and the after-UI deferral run on it.
    virtual uint64_t GetTime() const { throw XAbstractMethodCall(); }
    // The widget with the uid in the scene's widget tree, or none. Only scenes with a widget
    // tree implement it.
    virtual std::shared_ptr<IWidget> FindWidget(const GuidT<GUID_WIDGET>& /*uid*/) const {
        throw XAbstractMethodCall();
    }

    // What the scene base keeps for its widgets: the widget tree (root list and index), the
    // offset added to the root widgets' transforms, and the scene's animator table.
    virtual Internal::CWidgetTree& GetWidgetTree() { throw XAbstractMethodCall(); }
    virtual irr::core::vector2df GetSceneOffset() const { throw XAbstractMethodCall(); }
    virtual TAnimatorStorage& GetAnimatorTable() { throw XAbstractMethodCall(); }
    // Message and yes/no boxes answer true: while one is open on the popups layer, widgets
    // of other scenes show no roll-over picture. Every other scene is none of them.
    virtual bool IsMessageBox() const { return false; }

protected:
    IScene() = default;
    IScene(const IScene&) = default;
    IScene& operator=(const IScene&) = default;
};

}  // namespace VE
