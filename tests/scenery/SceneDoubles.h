#pragma once
// Small scenes and widgets for tests: a scene on a layer with a widget tree or without one,
// and widgets that belong to a scene.

#include "scenery/IScene.h"
#include "scenery/IWidget.h"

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

class TestWidget : public IWidget {
public:
    TestWidget(IScene* scene, const GuidT<GUID_WIDGET>& id) : m_scene(scene) { uid = id; }
    IScene* GetScene() const override { return m_scene; }

private:
    IScene* m_scene;
};

}  // namespace VE::Test
