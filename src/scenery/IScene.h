#pragma once
// The scene interface: what records and widget references ask of the scene that owns them.
// The application keeps one scene per layer by shared pointer; others hold it without owning.
// An operation a scene class does not implement throws XAbstractMethodCall.

#include "core/AbstractMethodCall.h"
#include "core/Guid.h"
#include "generated/MScene.h"

#include <boost/python.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VE {

class CScheduler;
class IWidget;

// A scene is its own description: the model of its "scene.xml" (uid, music, modes...).
class IScene : public Generated::MScene {
public:
    using TWidgetList = std::vector<IWidget*>;

    virtual ~IScene() = default;

    // The layer (EApplicationSceneLayer) the scene is on.
    virtual int32_t GetLayer() const { throw XAbstractMethodCall(); }
    // The scene's name: location and scene joined by "/", lower-cased.
    virtual const std::string& GetId() const { throw XAbstractMethodCall(); }
    // Advances the scene's clock by the step (per update); false stops the update of the
    // layers below.
    virtual bool Update(uint64_t /*elapsed*/) { throw XAbstractMethodCall(); }
    // Draws the scene (per frame).
    virtual void Render() { throw XAbstractMethodCall(); }
    // The scene's script class; records generate their methods on it.
    virtual boost::python::object GetScriptClass() const { throw XAbstractMethodCall(); }
    // The scene's script object, the one argument of record methods.
    virtual boost::python::object GetScriptObjectRef() const { throw XAbstractMethodCall(); }
    // The widget with the uid in the scene's widget tree, or none. Only scenes with a widget
    // tree implement it.
    virtual std::shared_ptr<IWidget> FindWidget(const GuidT<GUID_WIDGET>& /*uid*/) const {
        throw XAbstractMethodCall();
    }

    // The scene's scheduler: its clock and its delayed calls.
    virtual CScheduler& GetScheduler() { throw XAbstractMethodCall(); }
    // The root widgets in drawing order.
    virtual TWidgetList& GetWidgetList() { throw XAbstractMethodCall(); }
    // The scene classes the sound events pick scenes by: the game-scene base, the close-up
    // (pocket) scene and the HUD. A scene answers true for its own class and its bases.
    virtual bool IsGameScene() const { return false; }
    virtual bool IsPocketScene() const { return false; }
    virtual bool IsUIScene() const { return false; }

protected:
    IScene() = default;
    IScene(const IScene&) = default;
    IScene& operator=(const IScene&) = default;
};

}  // namespace VE
