#include "game/progress/Dialogs.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "core/Scheduler.h"
#include "data/IntlString.h"
#include "interfaces/ISprite.h"
#include "scenery/HudScene.h"
#include "scene_interfaces/IScene.h"
#include "script/ScriptEngine.h"

#include <boost/python/dict.hpp>

#include <algorithm>
#include <utility>

namespace VE::UI {

namespace {

constexpr int32_t kPopups = int32_t(EApplicationSceneLayer::POPUPS);

std::string TextOf(const TGuidWords& owner, const std::string& key) {
    const std::string* text = GetLocalizedString(owner, key);
    return text ? *text : std::string();
}

bool PopupBusy(const CDialogState& state) {
    if (state.popupOpen) return true;
    const IScene* popup = GetScene(kPopups);
    return popup && popup->IsMessageBox();
}

// False when there is no application to ask, or it is ending.
bool RequestScene(int32_t layer, const std::string& scene) {
    IApplication* application = GetApplication();
    if (!application || application->GetQuitFlag()) return false;
    application->ChangeScene(layer, scene);
    return true;
}

void WatchPopupRequest(uint64_t request, const std::string& scene);

// Asks for the box of the current content; open until its box closes, unless the application
// refuses the request or carries out the layer's change without making the box.
void OpenPopup(const std::string& scene) {
    CDialogState& state = DialogState();
    if (!RequestScene(kPopups, scene)) return;
    state.popupOpen = true;
    WatchPopupRequest(++state.popupRequest, scene);
}

// At each update until the application has carried out the POPUPS layer's change: a box
// there goes on to its closing; without one the request is over and the waiting boxes go on.
// Allocates one delayed call per update while the change waits (a frame or two).
void WatchPopupRequest(uint64_t request, const std::string& scene) {
    IApplication* application = GetApplication();
    if (!application) return;
    application->GetScheduler().Schedule(0, [request, scene] {
        const CDialogState& state = DialogState();
        IApplication* host = GetApplication();
        if (!host || !state.popupOpen || state.popupRequest != request) return;
        if (host->IsChangePending(kPopups)) {
            WatchPopupRequest(request, scene);
            return;
        }
        const IScene* popup = host->GetScene(kPopups);
        if (popup && popup->IsMessageBox()) return;
        GetAppLog() << "Dialog box " + scene + " was never made: the boxes waiting for it go on";
        OnPopupClosed();
    });
}

// Opens the popup at once, or queues it behind the open one with the quest named meanwhile.
// `fill` writes the request's fields into a content.
template <class Fill>
void RequestPopup(const char* scene, Fill&& fill) {
    CDialogState& state = DialogState();
    if (PopupBusy(state)) {
        CDialogState::TQueued queued{scene, {}};
        fill(queued.content);
        if (queued.content.quest.IsNull()) queued.content.quest = std::exchange(state.nextQuest, {});
        state.queue.push_back(std::move(queued));
        GetAppLog() << std::string("Dialog box queued until the open one closes: ") + scene;
        return;
    }
    fill(state.current);
    OpenPopup(scene);
}

}  // namespace

CDialogState& DialogState() {
    static CDialogState state;
    static const bool releasedWithTheInterpreter = (CScriptEngine::AddReleaseBeforeFinalize(ResetDialogState), true);
    (void)releasedWithTheInterpreter;
    return state;
}

void ResetDialogState() { DialogState() = CDialogState(); }

void ShowMessageBox(const std::string& text, std::shared_ptr<ISprite> picture) {
    RequestPopup(kMessageBoxScene, [&](TDialogContent& content) {
        content.text = text;
        content.messagePicture = std::move(picture);
    });
}

void ShowItemMessageBox(const std::string& text, std::shared_ptr<ISprite> picture, std::shared_ptr<ISprite> shadow,
                        float picX, float picY, float picW, float picH, float shadowX, float shadowY, float shadowW,
                        float shadowH) {
    RequestPopup(kItemMessageBoxScene, [&](TDialogContent& content) {
        content.text = text;
        content.itemPicture = std::move(picture);
        content.itemShadowPicture = std::move(shadow);
        content.itemPicturePos.set(picX, picY);
        content.itemPictureSize.set(picW, picH);
        content.shadowPos.set(shadowX, shadowY);
        content.shadowSize.set(shadowW, shadowH);
    });
}

void ShowYesNoBox(const std::string& text) {
    RequestPopup(kYesNoBoxScene, [&](TDialogContent& content) {
        content.text = text;
        content.yesHandler = boost::python::object();
        content.noHandler = boost::python::object();
    });
}

void ShowYesNoBoxByGuid(const TGuidWords& owner) { ShowYesNoBox(TextOf(owner, "DIALOG")); }

void SetDialogQuest(const GuidT<GUID_QUEST>& quest) {
    CDialogState& state = DialogState();
    (PopupBusy(state) ? state.nextQuest : state.current.quest) = quest;
}

void SetYesNoHandlers(const boost::python::object& yes, const boost::python::object& no) {
    CDialogState& state = DialogState();
    TDialogContent& content = state.queue.empty() ? state.current : state.queue.back().content;
    content.yesHandler = yes;
    content.noHandler = no;
}

void MessageByUid(const std::string& questText, const std::string& ownerText, const std::string& key) {
    const std::string* text = GetLocalizedString(StringToGuid<GUID_SCENE>(ownerText), key);
    if (!text) return;
    // The quest goes first so that a request that has to wait takes it along.
    if (!questText.empty())
        if (const auto quest = StringToGuid<GUID_QUEST>(questText); !quest.IsNull()) SetDialogQuest(quest);
    ShowMessageBox(*text, nullptr);
}

// The tutorial box shows no text of the engine's (its script puts it in): the dialog text stays
// that of the popup box open or asked for.
void ShowTutMsgByGuid(const std::string& ownerText) {
    if (!GetLocalizedString(StringToGuid<GUID_SCENE>(ownerText), "TUTORIAL")) return;
    CDialogState& state = DialogState();
    GuidT<GUID_QUEST>& named = PopupBusy(state) ? state.nextQuest : state.current.quest;
    if (!named.IsNull()) state.tutorialQuest = std::exchange(named, {});
    RequestScene(int32_t(EApplicationSceneLayer::TUTORIAL), kTutorialBoxScene);
}

boost::python::object GetTutorialParams() {
    std::optional<boost::python::object>& params = DialogState().tutorialParams;
    if (!params) params = boost::python::dict();
    return *params;
}

void SetTutorialParams(const boost::python::object& params) { DialogState().tutorialParams = params; }

void OnPopupClosed() {
    CDialogState& state = DialogState();
    state.popupOpen = false;
    while (!state.popupOpen && !state.queue.empty()) {
        CDialogState::TQueued next = std::move(state.queue.front());
        state.queue.pop_front();
        state.current = std::move(next.content);
        GetAppLog() << "Opening the queued dialog box " + next.scene;
        OpenPopup(next.scene);
    }
    if (!state.popupOpen && !state.nextQuest.IsNull()) state.current.quest = std::exchange(state.nextQuest, {});
}

void EndVisitBoxes(const std::function<void(const GuidT<GUID_QUEST>&)>& putOff) {
    CDialogState& state = DialogState();
    const auto putOffSlot = [&](GuidT<GUID_QUEST>& slot) {
        const GuidT<GUID_QUEST> quest = std::exchange(slot, {});
        if (!quest.IsNull()) putOff(quest);
    };
    const auto ofTheVisit = [](const TDialogContent& content) {
        return !content.quest.IsNull() || !content.yesHandler.is_none() || !content.noHandler.is_none();
    };
    for (auto queued = state.queue.begin(); queued != state.queue.end();) {
        if (!ofTheVisit(queued->content)) {
            ++queued;
            continue;
        }
        putOffSlot(queued->content.quest);
        queued = state.queue.erase(queued);
    }
    // A box shown goes at the next draw, its closing then completing nothing; one asked for that
    // has not come yet never comes.
    IApplication* application = GetApplication();
    const auto dropAskedBox = [application](int32_t layer) {
        if (application) application->DropSceneChange(layer);
    };
    const auto closeShownBox = [application](int32_t layer) {
        const IScene* open = GetScene(layer);
        if (application && open && !open->IsVisitEnded()) application->DestroyScene(layer);
    };
    if (state.popupOpen && ofTheVisit(state.current)) {
        state.current.yesHandler = state.current.noHandler = boost::python::object();
        dropAskedBox(kPopups);
        closeShownBox(kPopups);
    }
    constexpr int32_t kTutorial = int32_t(EApplicationSceneLayer::TUTORIAL);
    if (!state.tutorialQuest.IsNull()) dropAskedBox(kTutorial);
    if (!state.openTutorialQuest.IsNull()) closeShownBox(kTutorial);
    putOffSlot(state.current.quest);
    putOffSlot(state.nextQuest);
    putOffSlot(state.tutorialQuest);
    putOffSlot(state.openTutorialQuest);
}

bool HoldsBoxOf(const GuidT<GUID_QUEST>& quest) {
    const CDialogState& state = DialogState();
    if ((state.popupOpen && state.current.quest == quest) || state.tutorialQuest == quest ||
        state.openTutorialQuest == quest)
        return true;
    return std::any_of(state.queue.begin(), state.queue.end(),
                       [&](const CDialogState::TQueued& queued) { return queued.content.quest == quest; });
}

void StartSkipCharging() {
    IScene* hud = GetHudScene();
    if (!hud) {
        GetAppLog() << "UI_StartSkipCharging: no HUD scene on the UI layer";
        return;
    }
    hud->StartSkipCharging();
}

}  // namespace VE::UI
