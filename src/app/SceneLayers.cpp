#include "app/Application.h"
#include "app/Crossfade.h"
#include "core/LogWriter.h"
#include "core/TextAffixes.h"
#include "platform/AsciiCase.h"
#include "game/HiddenScene.h"
#include "game/PocketScene.h"
#include "scenery/BaseScene.h"

namespace VE {

namespace {

// Console colour of the scene-change lines.
constexpr uint16_t kSceneChangeColor = 114;

EApplicationSceneLayer Layer(int32_t layer) { return static_cast<EApplicationSceneLayer>(layer); }

bool IsLayer(int32_t layer) { return layer >= 0 && layer < kSceneLayerCount; }

}  // namespace

void CApplication::ChangeScene(int32_t layer, const std::string& name) {
    const std::string lower = Platform::ToLowerAscii(name);
    if (lower.empty() || !IsLayer(layer)) return;
    std::string& pending = m_pendingNames[size_t(layer)];
    if (lower == pending) return;
    pending = lower;
    const IScene* shown = GetScene(layer);
    GetAppLog().SetColor(kSceneChangeColor)
        << "Change scene " + (shown ? shown->GetId() + " -> " : std::string()) + lower + " requested";
    if (layer == int32_t(EApplicationSceneLayer::SCENE))
        m_crossfade.SetState(std::make_unique<Internal::CCrossfadeState_FADEOUT>());
}

void CApplication::ChangeSceneByGuid(int32_t layer, const GuidT<GUID_SCENE>& uid) {
    std::shared_ptr<TSceneInfoCacheItem> entry;
    if (!m_database.sceneList.TryGet(uid, entry) || !entry) {
        GetAppLog().BeginError() << "ChangeSceneByGuid: Scene not found -- " << GuidToString(uid);
        return;
    }
    ChangeScene(layer, entry->name);
}

void CApplication::DestroyScene(int32_t layer) {
    if (IsLayer(layer)) m_pendingDestruction[size_t(layer)] = true;
}

void CApplication::DoChangeScene(int32_t layer, const std::string& name) {
    std::string oldId;
    if (const IScene* old = GetScene(layer)) {
        oldId = old->GetId();
        DestroySceneNow(layer);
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
    if (!m_layers.TryGet(Layer(layer), scene) || !scene) return;
    scene->OnSceneUnLoad();
    m_layers.Remove(Layer(layer));
    scene.reset();
    if (layer != int32_t(EApplicationSceneLayer::SCENE)) return;
    // The close-ups of the bottom scene go with it.
    for (EApplicationSceneLayer closeUp : {EApplicationSceneLayer::POCKET, EApplicationSceneLayer::SUBPOCKET}) {
        const IScene* pocket = GetScene(int32_t(closeUp));
        if (pocket && pocket->scenetype == Generated::SceneType::Pocket) DestroyScene(int32_t(closeUp));
    }
}

std::shared_ptr<IScene> CApplication::CreateSceneForLayer(const std::string& name, int32_t layer) {
    switch (Layer(layer)) {
    case EApplicationSceneLayer::TUTORIAL:
        return EndsWith(name, "tutorial_msg_box") ? CreateScene(name, layer) : nullptr;
    case EApplicationSceneLayer::POPUPS:
        for (const char* ending : {"msgbox", "item_msg_box", "yes_no_box", "tutorial_msg_box"})
            if (EndsWith(name, ending)) return std::make_shared<CBaseScene>(name, layer);
        return nullptr;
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

// The classes of the minigame, pair and cardinal hidden-object scenes, the HUD, the dialogs
// and the cursor scene arrive with the gameplay; until then the game kinds among them are
// game scenes and the others scene bases.
std::shared_ptr<IScene> CApplication::CreateScene(const std::string& name, int32_t layer) {
    using Kind = Generated::SceneType;
    switch (Kind(GetSceneType(name))) {
    case Kind::Ho:
        return std::make_shared<CHiddenScene>(name, layer);
    case Kind::Pocket:
        return std::make_shared<CPocketScene>(name, layer);
    case Kind::Interface:
    case Kind::Tutorial:
    case Kind::Msg:
    case Kind::ItemMsg:
    case Kind::YesNo:
        return std::make_shared<CBaseScene>(name, layer);
    default:
        return std::make_shared<CBaseGameScene>(name, layer);
    }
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
    CarryOutPendingChange(kScene);
}

void CApplication::StartFadeIn() { m_crossfade.SetState(std::make_unique<Internal::CCrossfadeState_FADEIN>()); }

}  // namespace VE
