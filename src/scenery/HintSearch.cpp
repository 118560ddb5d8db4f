// The hint button of a game scene: a search for something the player can do now, handed to
// the scene script as a point (and a second point) on the screen.
//
// The search's quest steps (the quests of this scene, then those behind its exits) and the
// HUD's hint texts arrive with the quest engine and the HUD; what is searched here is the
// drag-and-drop step.

#include "app/Services.h"
#include "app/SceneLayer.h"
#include "core/LogWriter.h"
#include "scenery/BaseGameScene.h"
#include "scenery/IWidget.h"
#include "script/ScriptError.h"

namespace VE {

namespace {

// The close-up of SUBPOCKET, else of POCKET, else the game scene of SCENE; none. A scene of
// the pocket kind on those layers is the pocket scene the factory made for it.
CBaseScene* HintTargetScene() {
    for (EApplicationSceneLayer layer : {EApplicationSceneLayer::SUBPOCKET, EApplicationSceneLayer::POCKET}) {
        auto* scene = SceneOn<CBaseScene>(layer);
        if (scene && scene->scenetype == Generated::SceneType::Pocket) return scene;
    }
    return SceneOn<CBaseGameScene>(EApplicationSceneLayer::SCENE);
}

}  // namespace

bool CBaseGameScene::PlayerClickHint() {
    if (scenetype == Generated::SceneType::Comics || scenetype == Generated::SceneType::Tutorial) return false;
    irr::core::vector2df point(0.0f, 0.0f);
    irr::core::vector2df second(0.0f, 0.0f);
    FindHint(point, second);
    GuardScriptCall("GameScene.PlayerClickHint", [&] {
        m_hintHandler.Call(GetScriptObjectRef(), boost::python::object(point), boost::python::object(second));
    });
    return point.X != 0.0f || point.Y != 0.0f || second.X != 0.0f || second.Y != 0.0f;
}

// A walk over the target scene's widgets and this scene's rules.
void CBaseGameScene::FindHint(irr::core::vector2df& point, irr::core::vector2df& /*second*/) {
    CBaseScene* target = HintTargetScene();
    if (!target) return;
    // Every widget is visited: the last draggable one in uid order decides.
    for (const auto& [widgetUid, widget] : target->GetWidgetTree().GetIndex()) {
        if (!FindDragDropRule(widgetUid) || !widget->GetClickable()) continue;
        point = widget->GetCenter();
        GetAppLog() << "DragDrop on current scene";
    }
}

}  // namespace VE
