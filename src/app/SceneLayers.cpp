#include "app/Application.h"
#include "game/progress/QuestEngine.h"
#include "game/hud/UIScene.h"
#include "app/Crossfade.h"
#include "core/LogWriter.h"
#include "core/TextAffixes.h"
#include "platform/AsciiCase.h"
#include "scenery/BaseScene.h"
#include "scenery/SceneKinds.h"
#include "scenery/Widget.h"

#include <initializer_list>
#include <utility>

namespace VE {

namespace {

// Console colour of the scene-change lines.
constexpr uint16_t kSceneChangeColor = 114;

EApplicationSceneLayer Layer(int32_t layer) { return static_cast<EApplicationSceneLayer>(layer); }

bool IsLayer(int32_t layer) { return layer >= 0 && layer < kSceneLayerCount; }

// The HUD's hint sparkles point into the scenes below: they go when those change or go.
void ClearHudHints(std::initializer_list<const char*> names) {
    CUIScene* hud = GetHud();
    if (!hud) return;
    for (const char* name : names)
        if (CWidget* widget = hud->FindWidgetByName(name)) widget->ClearRenderAnimators();
}

// The close-ups and the list, pair, single-widget and minigame scenes: what they show and keep
// in themselves is the current player's progress.
bool ShowsPlayerProgress(const IScene& scene) {
    using Kind = Generated::SceneType;
    switch (scene.scenetype) {
    case Kind::Ho:
    case Kind::PairHo:
    case Kind::CardinalHo:
    case Kind::Pocket:
    case Kind::Mg:
        return true;
    default:
        return false;
    }
}

}  // namespace

void CApplication::ChangeScene(int32_t layer, const std::string& name) {
    const std::string lower = Platform::ToLowerAscii(name);
    if (lower.empty() || !IsLayer(layer)) return;
    std::string& pending = m_pendingNames[size_t(layer)];
    if (lower == pending) return;
    // The HUD stays for the whole game.
    if (layer == int32_t(EApplicationSceneLayer::UI) && GetHud()) return;
    pending = lower;
    const IScene* shown = GetScene(layer);
    GetAppLog().SetColor(kSceneChangeColor)
        << "Change scene " + (shown ? shown->GetId() + " -> " : std::string()) + lower + " requested";
    if (layer == int32_t(EApplicationSceneLayer::SCENE))
        m_crossfade.SetState(std::make_unique<Internal::CCrossfadeState_FADEOUT>());
}

void CApplication::DropSceneChange(int32_t layer) {
    if (!IsChangePending(layer)) return;
    std::string& pending = m_pendingNames[size_t(layer)];
    GetAppLog().SetColor(kSceneChangeColor) << "Change scene " + pending + " dropped";
    pending.clear();
    if (layer == int32_t(EApplicationSceneLayer::SCENE)) StartFadeIn();
}

void CApplication::ChangeSceneByGuid(int32_t layer, const GuidT<GUID_SCENE>& uid) {
    std::shared_ptr<TSceneInfoCacheItem> entry;
    if (!m_database.sceneList.TryGet(uid, entry) || !entry) {
        GetAppLog().BeginError() << "ChangeSceneByGuid: Scene not found -- " << GuidToString(uid);
        return;
    }
    // Only a close-up opens while an item is carried: the item is used there.
    if (m_itemDrag->GetDraggedItem() && entry->scenetype != int32_t(Generated::SceneType::Pocket)) return;
    ClearHudHints({"hint_widget1", "hint_widget2", "hint_drop1", "hint_drop2"});
    ChangeScene(layer, entry->name);
}

void CApplication::DestroyScene(int32_t layer) {
    if (!IsLayer(layer)) return;
    m_pendingDestruction[size_t(layer)] = true;
    ClearHudHints({"hint_widget1", "hint_widget2"});
}

void CApplication::DoChangeScene(int32_t layer, const std::string& name) {
    ResetHoverReferences();
    std::string oldId;
    if (const IScene* old = GetScene(layer)) {
        oldId = old->GetId();
        // The scene that comes was asked for in the current game, and comes in it.
        RunGameStep(
            [&] {
                return "while " + oldId + " unloads for " + name +
                       ": what comes next on its layer belongs to the current game";
            },
            [&] { DestroySceneNow(layer); });
    }
    std::shared_ptr<IScene> scene = CreateSceneForLayer(name, layer);
    m_layers.Set(Layer(layer), scene);
    if (!scene) return;
    scene->OnSceneLoad();
    if (!oldId.empty())
        GetAppLog().SetColor(kSceneChangeColor) << "Change scene " + oldId + " -> " + scene->GetId();
    else if (layer != int32_t(EApplicationSceneLayer::POPUPS))
        GetAppLog().SetColor(kSceneChangeColor) << "Change scene " + scene->GetId();
}

void CApplication::DestroySceneNow(int32_t layer) {
    if (layer == int32_t(EApplicationSceneLayer::UI)) return;
    std::shared_ptr<IScene> scene;
    // A scene whose unload is running (a script of it may call back here) unloads once.
    if (!m_layers.TryGet(Layer(layer), scene) || !scene || scene->IsVisitEnded()) return;
    ResetHoverReferences();
    scene->EndVisit();
    if (layer == int32_t(EApplicationSceneLayer::SCENE)) {
        // Whatever comes next on the bottom layer (a walk's scene, or none) is the current game's.
        RunGameStep([&] { return "while the bottom scene " + scene->GetId() +
                                 " unloads: what comes next on the bottom layer belongs to the current game"; },
                    [&] { UnloadBottomScene(*scene); });
        return;
    }
    scene->OnSceneUnLoad();
    m_itemDrag->OnSceneUnloaded(*scene, layer);
    m_layers.Remove(Layer(layer));
    scene.reset();
    // The exits and quest targets under a close-up that went follow what happened in it, and
    // so does the item carried in it.
    if (layer == int32_t(EApplicationSceneLayer::POCKET) || layer == int32_t(EApplicationSceneLayer::SUBPOCKET)) {
        Quest::CQuestEngine::RefreshScenes();
        m_itemDrag->OnCloseUpGone();
    }
}

// The close-ups of the bottom scene go with it, top down and before it, as its visit's last
// scenes: the next bottom scene finds none.
void CApplication::UnloadBottomScene(IScene& scene) {
    for (EApplicationSceneLayer closeUp : {EApplicationSceneLayer::SUBPOCKET, EApplicationSceneLayer::POCKET}) {
        const IScene* pocket = GetScene(int32_t(closeUp));
        if (pocket && pocket->scenetype == Generated::SceneType::Pocket) {
            DestroySceneNow(int32_t(closeUp));
            m_pendingDestruction[size_t(closeUp)] = false;
            ClearHudHints({"hint_widget1", "hint_widget2"});
        }
    }
    scene.OnSceneUnLoad();
    m_itemDrag->OnSceneUnloaded(scene, int32_t(EApplicationSceneLayer::SCENE));
    m_layers.Remove(EApplicationSceneLayer::SCENE);
}

std::string CApplication::EndVisits(EVisitEnd ended) {
    using Layer = EApplicationSceneLayer;
    const bool everyScene = ended == EVisitEnd::GameplayScenes;
    std::string bottom;
    bool any = false;
    for (const Layer layer : {Layer::DIALOG, Layer::SUBPOCKET, Layer::POCKET, Layer::SCENE}) {
        if (layer == Layer::DIALOG && !everyScene) continue;
        std::shared_ptr<IScene> scene;
        if (!m_layers.TryGet(layer, scene) || !scene || scene->IsVisitEnded()) continue;
        if (!everyScene && !ShowsPlayerProgress(*scene)) continue;
        if (layer == Layer::SCENE) bottom = scene->GetId();
        // Kept until the next draw: the calling script may be one of its own.
        m_endedVisits.push_back(scene);
        DestroySceneNow(int32_t(layer));
        any = true;
    }
    if (any) ClearHudHints({"hint_widget1", "hint_widget2"});
    return bottom;
}

std::shared_ptr<IScene> CApplication::CreateSceneForLayer(const std::string& name, int32_t layer) {
    switch (Layer(layer)) {
    case EApplicationSceneLayer::TUTORIAL:
        return EndsWith(name, "tutorial_msg_box") ? CreateScene(name, layer) : nullptr;
    case EApplicationSceneLayer::POPUPS: {
        using Kind = Generated::SceneType;
        const std::pair<const char*, Kind> dialogs[] = {
            {"msgbox", Kind::Msg}, {"item_msg_box", Kind::ItemMsg}, {"yes_no_box", Kind::YesNo},
            {"tutorial_msg_box", Kind::Tutorial}};
        for (const auto& [ending, kind] : dialogs)
            if (EndsWith(name, ending)) return MakeSceneOfKind(kind, name, layer);
        return nullptr;
    }
    case EApplicationSceneLayer::SCENE:
    case EApplicationSceneLayer::COMMON_ANIM:
    case EApplicationSceneLayer::POCKET:
    case EApplicationSceneLayer::SUBPOCKET:
    case EApplicationSceneLayer::UI:
    case EApplicationSceneLayer::DIALOG:
    case EApplicationSceneLayer::CURSOR:
        return CreateScene(name, layer);
    }
    return std::make_shared<CBaseScene>(name, layer);
}

std::shared_ptr<IScene> CApplication::CreateScene(const std::string& name, int32_t layer) {
    return MakeSceneOfKind(Generated::SceneType(GetSceneType(name)), name, layer);
}

int32_t CApplication::GetSceneType(const std::string& name) {
    for (const auto& [uid, entry] : m_database.sceneList)
        if (entry && entry->name == name) return entry->scenetype;
    return 0;
}

void CApplication::CarryOutPendingDestruction(int32_t layer) {
    if (!m_pendingDestruction[size_t(layer)]) return;
    DestroySceneNow(layer);
    m_pendingDestruction[size_t(layer)] = false;
}

void CApplication::CarryOutPendingChange(int32_t layer) {
    if (m_pendingNames[size_t(layer)].empty()) return;
    const std::string name = std::move(m_pendingNames[size_t(layer)]);
    m_pendingNames[size_t(layer)].clear();
    DoChangeScene(layer, name);
}

void CApplication::SwitchAfterFadeOut() {
    constexpr int32_t kScene = int32_t(EApplicationSceneLayer::SCENE);
    CarryOutPendingDestruction(kScene);
    if (m_pendingNames[size_t(kScene)].empty()) return;
    m_walkMark = m_pendingNames[size_t(kScene)];
    CarryOutPendingChange(kScene);
    // Unless a script of the load replaced the game, which made the mark in the old one.
    if (m_savedGame && !m_walkMark.empty()) m_savedGame->SetLastScene(std::exchange(m_walkMark, {}));
}

void CApplication::StartFadeIn() { m_crossfade.SetState(std::make_unique<Internal::CCrossfadeState_FADEIN>()); }

}  // namespace VE
