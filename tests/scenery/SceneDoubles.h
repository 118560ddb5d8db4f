#pragma once
// Small scenes and widgets for tests: a scene on a layer with a widget tree or without one,
// and widgets that belong to a scene.

#include "particles/SparkLoader.h"
#include "scene_interfaces/IScene.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/WidgetTree.h"

#include <map>
#include <memory>

namespace VE::Test {

// A scene without a widget tree: it answers its layer and its script objects only.
class TreelessScene : public IScene {
public:
    explicit TreelessScene(int32_t layer) : m_layer(layer) {}
    int32_t GetLayer() const override { return m_layer; }
    boost::python::object GetScriptClass() const override { return scriptClass; }
    boost::python::object GetScriptObjectRef() const override { return scriptObject; }

    boost::python::object scriptClass;
    boost::python::object scriptObject;

private:
    int32_t m_layer;
};

class TreeScene : public TreelessScene {
public:
    using TreelessScene::TreelessScene;
    std::shared_ptr<IWidget> FindWidget(const GuidT<GUID_WIDGET>& uid) const override {
        const auto found = widgets.find(uid);
        return found == widgets.end() ? nullptr : found->second;
    }

    std::map<GuidT<GUID_WIDGET>, std::shared_ptr<IWidget>> widgets;
};

// What the scene base keeps for its widgets: a widget tree, the root offset, an animator
// table and a clock the test sets.
class WidgetScene : public TreelessScene {
public:
    using TreelessScene::TreelessScene;
    std::shared_ptr<IWidget> FindWidget(const GuidT<GUID_WIDGET>& uid) const override { return tree.FindWidget(uid); }
    uint64_t GetTime() const override { return time; }
    const TPathTemplate& GetPath() const override { return path; }
    Internal::CWidgetTree& GetWidgetTree() override { return tree; }
    irr::core::vector2df GetSceneOffset() const override { return offset; }
    TAnimatorStorage& GetAnimatorTable() override { return animators; }
    bool IsMessageBox() const override { return messageBox; }
    QRT::CSparkLoader& GetEffectLoader() override { return effects; }

    // Appended to the root list, then registered, as the folder loader adds roots.
    template <class TWidget>
    std::shared_ptr<TWidget> AddRoot(std::shared_ptr<TWidget> widget) {
        tree.GetRoots().push_back(widget.get());
        tree.RegisterWidget(widget);
        return widget;
    }

    uint64_t time = 0;
    TPathTemplate path;
    irr::core::vector2df offset{0, 0};
    bool messageBox = false;
    TAnimatorStorage animators;
    QRT::CSparkLoader effects;
    Internal::CWidgetTree tree;  // declared last: the widgets go first
};

// The HUD as the widgets bound to it meet it: the scene of the UI layer, its widgets found
// by name.
class HudWidgetScene : public WidgetScene {
public:
    using WidgetScene::WidgetScene;
    bool IsUIScene() const override { return true; }
    size_t FindWidgetsByName(const std::string& name, TWidgetList& list) override {
        return tree.FindWidgetsByName(name, list);
    }
};

class TestWidget : public IWidget {
public:
    TestWidget(IScene* scene, const GuidT<GUID_WIDGET>& id) : m_scene(scene) { uid = id; }
    IScene* GetScene() const override { return m_scene; }

private:
    IScene* m_scene;
};

}  // namespace VE::Test
