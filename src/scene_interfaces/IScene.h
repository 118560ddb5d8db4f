#pragma once
// The scene interface over the scene model: what the application, the item drag, records,
// widgets, animators and widget references ask of a scene. Every scene on the application's
// layers is one; CBaseScene implements it. The application keeps one scene per layer by
// shared pointer; others hold it without owning. An operation a scene class does not
// implement throws XAbstractMethodCall; Render, OnSceneLoad, OnSceneUnLoad and
// CollectPendingObjects do nothing by default, and the questions of what a scene is or does
// (IsMessageBox, IsGameScene, IsDragActive, IsClosing, ...) answer false.
//
// Every scene is also a flag storage: named flags and strings that live in the current saved
// game under the scene's uid, so they outlive the scene object.

#include "core/AbstractMethodCall.h"
#include "core/Guid.h"
#include "core/LifeToken.h"
#include "core/LogWriter.h"
#include "core/PathTemplate.h"
#include "generated/MNavLink.h"
#include "generated/MScene.h"
#include "interfaces/DragCancel.h"
#include "scene_interfaces/IWidgetAnimator.h"

#include <boost/python.hpp>
#include <vector2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QRT {
class CSparkLoader;
}

namespace VE {

class IApplication;
class ISprite;
class CTextureInfo;
class CDragDropInventoryInfo;
class CScheduler;
struct CHiddenObjectIngame;
class IWidget;
struct AppInputEvent;

namespace Internal {
class CWidgetTree;
}

class IFlagStorage {
public:
    // True adds the name to the scene's flag set, false removes it.
    virtual void SetFlag(const std::string& /*name*/, bool /*on*/) { throw XAbstractMethodCall(); }
    virtual bool GetFlag(const std::string& /*name*/) const { throw XAbstractMethodCall(); }
    // An empty value erases the key.
    virtual void SetString(const std::string& /*key*/, const std::string& /*value*/) { throw XAbstractMethodCall(); }
    // The empty string for a key never set.
    virtual std::string GetString(const std::string& /*key*/) const { throw XAbstractMethodCall(); }

protected:
    IFlagStorage() = default;
    IFlagStorage(const IFlagStorage&) = default;
    IFlagStorage& operator=(const IFlagStorage&) = default;
    ~IFlagStorage() = default;
};

class IScene : public Generated::MScene, public IFlagStorage {
public:
    using TWidgetList = std::vector<IWidget*>;
    using TItemDropRules = std::vector<std::shared_ptr<CDragDropInventoryInfo>>;

    virtual ~IScene() = default;

    // Tells scripts holding a reference that the scene is gone.
    const CLifeToken& GetLifeToken() const { return m_lifeToken; }

    // A scene's visit ends when the application begins to unload it. The scene object may
    // outlive it (the code that ended it may be the scene's own), but from then on its flows
    // stop after the call that ended it and nothing more of it runs.
    bool IsVisitEnded() const { return m_visitEnded; }
    virtual void EndVisit() { m_visitEnded = true; }

    // The layer (EApplicationSceneLayer) the scene was made for.
    virtual int32_t GetLayer() const { throw XAbstractMethodCall(); }
    // The application log at a new line that begins "[SCN] ".
    virtual CLogWriter& Log() { throw XAbstractMethodCall(); }
    // Advances the scene's animators to its clock and draws its widgets (per frame).
    virtual void Render() {}
    // The scene's name: location and scene joined by "/", lower-cased.
    virtual const std::string& GetId() const { throw XAbstractMethodCall(); }
    // The root widgets in drawing order.
    virtual TWidgetList& GetWidgetList() { throw XAbstractMethodCall(); }
    virtual IApplication* GetApplication() const { throw XAbstractMethodCall(); }
    // Advances the scene's clock by the step and runs its due delayed calls (per update);
    // false stops the update of the layers below.
    virtual bool Update(uint64_t /*elapsed*/) { throw XAbstractMethodCall(); }
    // A paused scene is skipped by the application's update (its clock stands still) and
    // stops no layer below it.
    virtual bool IsPaused() const { return false; }
    // The scene folder, "data/locations/" + the scene's name as requested.
    virtual const TPathTemplate& GetPath() const { throw XAbstractMethodCall(); }
    // Appends every widget whose id is the name, roots in order and each subtree depth
    // first; the list's size afterwards.
    virtual size_t FindWidgetsByName(const std::string& /*name*/, TWidgetList& /*list*/) {
        throw XAbstractMethodCall();
    }
    virtual boost::python::object GetScriptModule() const { throw XAbstractMethodCall(); }
    // The scene's script object, the one argument of record methods.
    virtual boost::python::object GetScriptObjectRef() const { throw XAbstractMethodCall(); }
    // The scene's script class; records generate their methods on it.
    virtual boost::python::object GetScriptClass() const { throw XAbstractMethodCall(); }
    // True when the scene took the input event.
    virtual bool HandleInput(AppInputEvent& /*event*/) { throw XAbstractMethodCall(); }
    // The scene clock in ms; it grows only by the steps given to Update.
    virtual uint64_t GetTime() const { throw XAbstractMethodCall(); }
    // Run by the application once the scene is stored on its layer: binds the script and
    // calls its set-up handlers.
    virtual void OnSceneLoad() {}
    // Run by the application before it drops the scene.
    virtual void OnSceneUnLoad() {}
    // Script delayed calls on the scene's scheduler: the callable with no arguments, or
    // with the list's items read when the call runs.
    virtual void CallLater(uint64_t /*delay*/, const boost::python::object& /*callable*/) {
        throw XAbstractMethodCall();
    }
    virtual void CallLaterParam(uint64_t /*delay*/, const boost::python::object& /*callable*/,
                                const boost::python::object& /*list*/) {
        throw XAbstractMethodCall();
    }
    // Appends the saved states of the hidden objects in the scene's care, each once; only
    // hidden-object scenes have any.
    virtual void CollectPendingObjects(std::vector<CHiddenObjectIngame*>& /*objects*/) {}
    // Ends the scene's drag; true when there was one.
    virtual bool CancelDrag(EDragCancel /*by*/) { throw XAbstractMethodCall(); }
    // Whether a widget of the scene is being dragged.
    virtual bool IsDragActive() const { return false; }
    // The topmost clickable widget under the application's mouse replaces the result, which
    // stays as it was when there is none.
    virtual void FindWidgetUnderCursor(IWidget*& /*result*/, bool /*ignoreVisibility*/) {
        throw XAbstractMethodCall();
    }
    // The scene's particle-effect file as read.
    virtual QRT::CSparkLoader& GetEffectLoader() { throw XAbstractMethodCall(); }

    // What the scene base keeps for its widgets: the widget with a uid, the widget tree (root
    // list and index), the offset added to the root widgets' transforms, and the scene's
    // animator table. Only scenes with a widget tree implement them.
    virtual std::shared_ptr<IWidget> FindWidget(const GuidT<GUID_WIDGET>& /*uid*/) const {
        throw XAbstractMethodCall();
    }
    virtual Internal::CWidgetTree& GetWidgetTree() { throw XAbstractMethodCall(); }
    virtual irr::core::vector2df GetSceneOffset() const { throw XAbstractMethodCall(); }
    virtual TAnimatorStorage& GetAnimatorTable() { throw XAbstractMethodCall(); }
    // A sprite of the picture on the scene's shared pages, or none where the scene packs
    // no pictures or not this one (the widget then makes a sprite of its own).
    virtual std::shared_ptr<ISprite> MakePackedSprite(const CTextureInfo& /*definition*/) { return nullptr; }
    // The rules of "info_itemdrop.xml" in file order.
    virtual const TItemDropRules& GetItemDropRules() const { throw XAbstractMethodCall(); }
    // The first navigation link of the scene's storyline that the widget starts or ends.
    virtual bool FindLinkByWidget(const IWidget& /*widget*/, Generated::MNavLink& /*link*/) const {
        throw XAbstractMethodCall();
    }
    // Message and yes/no boxes answer true: while one is open on the popups layer, widgets
    // of other scenes show no roll-over picture. Every other scene is none of them.
    virtual bool IsMessageBox() const { return false; }

    // The scene's scheduler: its clock and its delayed calls.
    virtual CScheduler& GetScheduler() { throw XAbstractMethodCall(); }
    // The scene classes the sound events pick scenes by: the game-scene base, the close-up
    // (pocket) scene and the HUD. A scene answers true for its own class and its bases.
    virtual bool IsGameScene() const { return false; }
    virtual bool IsPocketScene() const { return false; }
    virtual bool IsUIScene() const { return false; }
    // Only a close-up closes: while it does, a press keeps a dragged item in hand.
    virtual bool IsClosing() const { return false; }

    // What the scenes below the game folder ask of the HUD (the UI layer's scene that answers
    // IsUIScene); every other scene ignores them. Its skip button's charging starts; the tooltip
    // text widget of the name fades in with the text, or out after the delay.
    virtual void StartSkipCharging() {}
    virtual void ShowTooltip(const std::string& /*name*/, bool /*autoWidth*/, bool /*autoHeight*/,
                             const std::string& /*text*/) {}
    virtual void HideTooltip(const std::string& /*name*/, uint64_t /*delay*/) {}
    // A scene of the SCENE layer has loaded: the HUD's "GAME_SCENE_LOAD".
    virtual void OnGameSceneLoad() {}
    // Shows the buttons that the gameplay scene on the SCENE layer asks for.
    virtual void UpdateButtons() {}
    // The misclick punishment's arrow: it swings and pulses at the pointer (a point on the
    // screen) until it is hidden, and its animators go.
    virtual void ShowPunishArrow(const irr::core::vector2df& /*pointer*/) {}
    virtual void HidePunishArrow() {}
    // Keeps the set of active scene-load scripts in the saved game, and runs again those of
    // the scene that are kept active but are not, once for each location's copy; for the null
    // uid those of every scene, each once, and every copy becomes active.
    virtual void StoreActiveLoadScripts() {}
    virtual void RestoreActiveLoadScripts(const GuidT<GUID_SCENE>& /*scene*/) {}

protected:
    IScene() = default;
    IScene(const IScene&) = default;
    IScene& operator=(const IScene&) = default;

private:
    CLifeToken m_lifeToken;
    bool m_visitEnded = false;
};

}  // namespace VE
