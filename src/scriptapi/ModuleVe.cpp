/*
 * Builds the "ve" Python module, the game-wide functions scripts call: players and saved games,
 * scene changes, quests, dialogs, sound and options. The wrappers look up the application or its
 * current saved game afresh on each call and keep no pointer between calls. Scene lookups by layer
 * go through SceneOfLayer, and Scripting::SceneObject then picks the Python class. Those scene
 * classes are registered by the "scenery" module, so its init must have run before a scene can be
 * handed to a script. Functions that need no adapting are registered directly in the module body.
 */
#include "app/Application.h"
#include "app/OsServices.h"
#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "data/InventoryItem.h"
#include "data/IntlString.h"
#include "game/progress/Dialogs.h"
#include "game/scenes/HiddenScene.h"
#include "game/scenes/PocketScene.h"
#include "game/progress/QuestFunctions.h"
#include "game/save/SaveFileName.h"
#include "game/progress/SavedGame.h"
#include "game/scenes/SceneCompleteness.h"
#include "game/hud/UIScene.h"
#include "platform/FileSystem.h"
#include "scenery/BaseGameScene.h"
#include "scenery/BaseScene.h"
#include "scenery/Widget.h"
#include "scriptapi/OsExports.h"
#include "scriptapi/MethodCalls.h"
#include "scriptapi/ScriptLayer.h"
#include "scriptapi/SceneryClasses.h"
#include "scriptapi/ScriptModules.h"
#include "scriptapi/ScriptRef.h"
#include "scriptapi/VeClasses.h"
#include "sound/Options.h"
#include "sound/SoundFunctions.h"

#include <boost/python.hpp>

#include <memory>

namespace {

using namespace VE;
using Scripting::TScriptRef;
using Scripting::WatchRef;
namespace bp = boost::python;

// The application's services are null before the application exists: the functions then
// do nothing and answer false, empty or none.

CSavedGame* CurrentGame() {
    // Folds two cases into one null, no application and no current game, so callers test a single
    // pointer. They ask again on each call, because ChangePlayer can make another game current.
    CApplication* application = GetCApplication();
    return application ? application->GetCurrentSavedGame() : nullptr;
}

// One body serves IsDebugMode, IsDebugUI, IsSurveyBuild and GetSurveyMode. Changing it would
// switch all four at once; to give one of them a real answer, register a separate function for it.
bool AlwaysFalse() { return false; }

std::string GetLastVisitedScene() {
    const CSavedGame* game = CurrentGame();
    return game ? game->GetLastScene() : std::string();
}
void SetLastVisitedScene(const std::string& name) {
    if (CSavedGame* game = CurrentGame()) game->SetLastScene(name);
}
EDifficulty GetFlagDifficulty() {
    const CSavedGame* game = CurrentGame();
    // NORMAL also stands for "no saved game", so a script cannot use this answer to find out
    // whether a player is loaded.
    return game ? game->difficulty : EDifficulty::NORMAL;
}

void ExitGame() {
    if (CApplication* application = GetCApplication()) application->ExitGame();
}

// The dragged inventory item used on the target widget.
void FinalizeItemUse(CWidget* target) {
    // Boost.Python turns None into a null pointer for a pointer parameter, so target may be null
    // here and goes to DropItem as it is.
    if (CApplication* application = GetCApplication()) application->GetItemDrag().DropItem(target);
}
void DragWStopRender(uint64_t time) {
    if (CApplication* application = GetCApplication()) application->GetItemDrag().DragWStopRender(time);
}

// The scene of the layer as a scene base.
CBaseScene* SceneOfLayer(int32_t layer) {
    IApplication* application = GetApplication();
    // Null covers three cases: no application, an empty layer, and a scene that does not derive
    // from CBaseScene. A dynamic_cast of null gives null, so the empty layer needs no test of its
    // own.
    return application ? dynamic_cast<CBaseScene*>(application->GetScene(Scripting::CheckedLayer(layer))) : nullptr;
}

// "PauseGame": the paused flag of the scene base on each listed layer; a layer without one
// is skipped.
void PauseGame(const bp::object& layers, bool paused) {
    // Works on any object with a length and integer indexing, such as a list or tuple. A set has a
    // length but cannot be indexed, so it raises. An empty list changes nothing.
    const ssize_t count = bp::len(layers);
    // Layers are handled one by one with no undo. For [SCENELAYER.SCENE, "x"] the scene on SCENE
    // gets its flag first, then extracting an integer from "x" raises, and the first change stays.
    for (ssize_t i = 0; i < count; ++i)
        if (CBaseScene* scene = SceneOfLayer(bp::extract<int32_t>(layers[i]))) scene->SetPaused(paused);
}

void SetLoadedFromExtraContent(bool value) {
    if (CApplication* application = GetCApplication()) application->SetLoadedFromExtraContent(value);
}
bool GetLoadedFromExtraContent() {
    const CApplication* application = GetCApplication();
    return application && application->GetLoadedFromExtraContent();
}

std::string GetEditionCode() { return "kx"; }
// A fixed text, independent of the "GetLang" function, which is answered by the platform layer.
std::string GetLanguage() { return "EN"; }

void ClearProgressByStoryline(const std::string& storyline) {
    if (CSavedGame* game = CurrentGame()) game->ClearProgressByStoryline(storyline);
}

// The player whose saved game is current: chosen by name, kept in the configuration.
void ChangePlayer(const std::string& name, EDifficulty difficulty) {
    if (CApplication* application = GetCApplication()) application->ChangePlayer(name, difficulty);
}
bool LoadCheckpoint(const std::string& name) {
    CApplication* application = GetCApplication();
    // False means either that there is no application or that the load itself reported failure.
    return application && application->LoadCheckpoint(name);
}
void SaveGame() {
    // Nothing is reported back: the script is not told whether a game was current or how the save
    // went.
    if (CSavedGame* game = CurrentGame()) game->AutoSave();
}
void DeletePlayer() {
    if (CApplication* application = GetCApplication()) application->DeletePlayer();
}

bool GetConfigLoadErrorFlag() {
    // Reading goes through a const application and leaves the flag as it is, so a script that has
    // dealt with the error calls the reset function itself. The player flag further down works the
    // same way.
    const CApplication* application = GetCApplication();
    return application && application->GetConfigLoadErrorFlag();
}
void ResetConfigLoadErrorFlag() {
    if (CApplication* application = GetCApplication()) application->ResetConfigLoadErrorFlag();
}
bool GetPlayerLoadErrorFlag() {
    const CApplication* application = GetCApplication();
    return application && application->GetPlayerLoadErrorFlag();
}
void ResetPlayerLoadErrorFlag() {
    if (CApplication* application = GetCApplication()) application->ResetPlayerLoadErrorFlag();
}
void ChangeConfigPlayer(const std::string& name) {
    if (CApplication* application = GetCApplication()) application->ChangeConfigPlayer(name);
}
std::string GetConfigPlayer() {
    CApplication* application = GetCApplication();
    return application ? application->GetConfigPlayer() : std::string();
}

bp::list EnumSaveGamesList() {
    // The names are copied into a new Python list on each call, so a script may sort or change its
    // list without touching anything in the engine. Scripts see this function as "EnumSaveGames".
    bp::list players;
    for (const std::string& player : EnumSaveGames()) players.append(player);
    return players;
}

// The hint goes to the close-up of SUBPOCKET, else of POCKET, else to the game scene of SCENE.
bool PlayerClickHint() {
    IApplication* application = GetApplication();
    if (!application) return false;
    // The order of the list is the priority, since the first close-up found ends the function.
    // With SUBPOCKET empty and a close-up on POCKET, that close-up's answer is returned even when
    // it is false, and the game scene is not asked.
    for (const EApplicationSceneLayer layer : {EApplicationSceneLayer::SUBPOCKET, EApplicationSceneLayer::POCKET}) {
        IScene* scene = application->GetScene(int32_t(layer));
        // The static_cast has no check of its own: it relies on IsPocketScene being true only for
        // scenes derived from CBaseScene. A scene class that breaks this rule would make the call
        // undefined.
        if (scene && scene->IsPocketScene()) return static_cast<CBaseScene*>(scene)->PlayerClickHint();
    }
    // Reached only when neither close-up layer holds a pocket scene. The cast also gives null for
    // an empty layer, which the return then answers with false.
    auto* game = dynamic_cast<CBaseGameScene*>(application->GetScene(int32_t(EApplicationSceneLayer::SCENE)));
    return game && game->PlayerClickHint();
}

bool GetShowTutorial() {
    const CSavedGame* game = CurrentGame();
    return game && game->showTutorial;
}
void SetShowTutorial(bool on) {
    // The setting lives in the saved game, not in the application. Without a current game the
    // value is dropped, and GetShowTutorial keeps answering false even after a call with true.
    if (CSavedGame* game = CurrentGame()) game->showTutorial = on;
}

// The close-up of the POCKET layer fades out and closes; nothing without one.
void ClosePocketLater() {
    // Looks at POCKET alone; a close-up on SUBPOCKET is not touched by this call.
    if (auto* pocket = SceneOn<CPocketScene>(EApplicationSceneLayer::POCKET)) pocket->FadeOutAndCloseLater();
}

// Scenes of the layers as references that know when the scene is gone; None for another
// class than the one asked for.
bp::object GetScene(int32_t layer) { return Scripting::SceneObject(SceneOfLayer(layer)); }
bp::object GetGameScene() {
    CBaseScene* scene = SceneOfLayer(int32_t(EApplicationSceneLayer::SCENE));
    // The cast serves only as a test. SceneObject gets the base pointer and picks the class again,
    // so a list scene on this layer arrives in Python as CHiddenScene and not merely as
    // CBaseGameScene.
    return dynamic_cast<CBaseGameScene*>(scene) ? Scripting::SceneObject(scene) : bp::object();
}
TScriptRef<CHiddenScene> GetHiddenScene() {
    // The class is fixed by the cast, so SceneObject is not needed here; any other kind of scene,
    // or an empty layer, gives a reference to nothing.
    return WatchRef(dynamic_cast<CHiddenScene*>(SceneOfLayer(int32_t(EApplicationSceneLayer::SCENE))));
}

// Scene requests of scripts and of the links' click expressions.
void ChangeSceneByGuid(int32_t layer, const std::string& uid) {
    // The uid text is parsed here, whereas ChangeScene passes a name through. Neither tells the
    // script whether the change was accepted.
    if (IApplication* application = GetApplication())
        application->ChangeSceneByGuid(Scripting::CheckedLayer(layer), StringToGuid<GUID_SCENE>(uid));
}
void ChangeScene(int32_t layer, const std::string& name) {
    if (IApplication* application = GetApplication()) application->ChangeScene(Scripting::CheckedLayer(layer), name);
}
void DestroyScene(int32_t layer) {
    if (IApplication* application = GetApplication()) application->DestroyScene(Scripting::CheckedLayer(layer));
}

// "CInventoryItem": an item definition of a location's items file.
std::string ItemName(const CInventoryItem& item) { return item.Id; }
// GUIDs cross into Python as text, the form that functions such as ChangeSceneByGuid parse back.
std::string ItemUid(const CInventoryItem& item) { return GuidToString(item.uid); }
std::string ItemTextureUid(const CInventoryItem& item) { return GuidToString(item.tex); }

void CancelDrag() {
    // The SCRIPT reason lets the application tell a cancel requested by a script from other
    // causes.
    if (IApplication* application = GetApplication()) application->CancelDrag(true, EDragCancel::SCRIPT);
}
bool IsDragDropActive() {
    IApplication* application = GetApplication();
    // The answer is the application's mouse-busy state, so its meaning follows IsMouseBusy and not
    // a drag flag kept here.
    return application && application->IsMouseBusy();
}

bool GetForceExtraContent() {
    const CApplication* application = GetCApplication();
    return application && application->GetForceExtraContent();
}
bool IsInCrossfadeState() {
    CApplication* application = GetCApplication();
    return application && application->GetCrossfade().HasState();
}
irr::core::vector2df GetScreenSizeF() {
    const CApplication* application = GetCApplication();
    // Without an application the size is (0, 0), so a script that divides by the width or height
    // has to test for zero first.
    return application ? application->GetScreenSizeF() : irr::core::vector2df(0.0f, 0.0f);
}
void ShowResolutionMessage() {
    if (CApplication* application = GetCApplication()) application->ShowResolutionMessage();
}
bool GetExternalDragActive() {
    IApplication* application = GetApplication();
    return application && application->IsExternalDragActive();
}
void SetExternalDragActive(bool active) {
    if (IApplication* application = GetApplication()) application->SetExternalDragActive(active);
}

// The localised text of that owner and key; "" when there is none.
std::string GetStrByGuid(const std::string& owner, const std::string& key) {
    // The owner is parsed without naming a GUID kind, unlike the scene and quest parameters
    // elsewhere, which go through StringToGuid with one.
    const std::string* text = GetLocalizedString(ParseGuidWords(owner), key);
    // The text is copied, so the result does not depend on how long the pointer stays valid. An
    // empty answer may also be a text that exists and is itself empty.
    return text ? *text : std::string();
}

void ActivateLoadScript(const std::string& scene, const std::string& name) { ActivateSceneLoadScript(scene, name); }

// The dialog functions: GUID texts that do not parse name the null GUID, which finds no text
// and empties the quest slot.
void SetMessageBoxQuestGuid(const std::string& quest) { UI::SetDialogQuest(StringToGuid<GUID_QUEST>(quest)); }

void YesNoBoxByGuid(const std::string& owner) { UI::ShowYesNoBoxByGuid(StringToGuid<GUID_SCENE>(owner)); }

void YesNoBoxByGuidEx(const std::string& owner, const boost::python::object& yes, const boost::python::object& no) {
    // The box is requested first and the handlers are set after it. The plain YesNoBoxByGuid sets
    // none itself, so a change to the shared part belongs there and reaches both script functions.
    YesNoBoxByGuid(owner);
    UI::SetYesNoHandlers(yes, no);
}

// Stored in the dialog state that also holds the result, so it is a setting shared by the dialog
// code and not an argument of one box.
void SetYesNoBoxFontName(const std::string& font) { UI::DialogState().yesNoFont = font; }

void ShowUpperTooltip(const std::string& group, const std::string& key) {
    if (CUIScene* hud = GetHud()) hud->ShowUpperTooltip(group, key);
}

// Writes the same field that UI_GetDialogResult reads. Reading does not clear it, so a YES from an
// earlier box can still be there; a script that polls for an answer can store NO_RESULT before it
// opens the next box.
void UI_SetDialogResult(UI::TDialogResult result) { UI::DialogState().result = result; }

UI::TDialogResult UI_GetDialogResult() { return UI::DialogState().result; }

}  // namespace

// Registered in the module's fixed order.
BOOST_PYTHON_MODULE(ve) {
    using namespace boost::python;
    using namespace VE;
    VE::GetAppLog() << "[Script] Init python module VE...";
    VE::Scripting::PassInstancesToMethodsDirectly();
    def("IsDebugMode", &AlwaysFalse);
    def("IsDebugUI", &AlwaysFalse);
    def("GetLang", &Platform::GetLang);
    def("IsSurveyBuild", &AlwaysFalse);
    // def only records the function; the saved game and the application are looked up when a
    // script makes the call. Registration of these wrappers therefore does not depend on a player
    // being loaded.
    def("GetLastVisitedScene", &GetLastVisitedScene);
    def("SetLastVisitedScene", &SetLastVisitedScene);
    def("GetFlagDifficulty", &GetFlagDifficulty);
    def("ExitGame", &ExitGame);
    def("FinalizeItemUse", &FinalizeItemUse);
    def("DragWStopRender", &DragWStopRender);
    def("PauseGame", &PauseGame);
    def("SetLoadedFromExtraContent", &SetLoadedFromExtraContent);
    def("GetLoadedFromExtraContent", &GetLoadedFromExtraContent);
    def("GetEditionCode", &GetEditionCode);
    def("GetLanguage", &GetLanguage);
    def("GetPlatform", &Platform::GetPlatformName);
    def("ClearProgressByStoryline", &ClearProgressByStoryline);
    def("ChangePlayer", &ChangePlayer);
    def("LoadCheckpoint", &LoadCheckpoint);
    def("CheckpointExists", &CheckpointExists);
    def("SaveGame", &SaveGame);
    // ChangePlayer takes this enum, and Boost.Python does not convert a plain integer to it:
    // ChangePlayer("Ann", 0) raises, while ChangePlayer("Ann", DIFFICULTY.NORMAL) is accepted.
    // GetFlagDifficulty returns the same type.
    enum_<EDifficulty>("DIFFICULTY")
        .value("NORMAL", EDifficulty::NORMAL)
        .value("CHALLENGE", EDifficulty::CHALLENGE)
        .value("EXTREME", EDifficulty::EXTREME);
    def("DeletePlayer", &DeletePlayer);
    def("GetConfigLoadErrorFlag", &GetConfigLoadErrorFlag);
    def("ResetConfigLoadErrorFlag", &ResetConfigLoadErrorFlag);
    def("GetPlayerLoadErrorFlag", &GetPlayerLoadErrorFlag);
    def("ResetPlayerLoadErrorFlag", &ResetPlayerLoadErrorFlag);
    def("ChangeConfigPlayer", &ChangeConfigPlayer);
    def("GetConfigPlayer", &GetConfigPlayer);
    def("EnumSaveGames", &EnumSaveGamesList);
    def("PlayerClickHint", &PlayerClickHint);
    def("Player_GetShowTutorial", &GetShowTutorial);
    def("Player_SetShowTutorial", &SetShowTutorial);
    def("ClosePocketLater", &ClosePocketLater);
    // The :: is needed. The using directive for VE also makes the engine's GetScene, which takes
    // the layer enum, visible here, and with two candidates def could not work out which function
    // is meant. Qualified lookup finds the one in this file's unnamed namespace.
    def("GetScene", &::GetScene);
    def("GetGameScene", &GetGameScene);
    def("GetHiddenScene", &GetHiddenScene);
    // Members of a Boost.Python enum are Python integers too, so SCENELAYER.POCKET can be given to
    // the functions that take an int32_t layer, such as GetScene, ChangeScene and PauseGame. Those
    // functions equally accept a plain number, which is why they pass it through CheckedLayer.
    enum_<EApplicationSceneLayer>("SCENELAYER")
        .value("SCENE", EApplicationSceneLayer::SCENE)
        .value("COMMON_ANIM", EApplicationSceneLayer::COMMON_ANIM)
        .value("POCKET", EApplicationSceneLayer::POCKET)
        .value("SUBPOCKET", EApplicationSceneLayer::SUBPOCKET)
        .value("TUTORIAL", EApplicationSceneLayer::TUTORIAL)
        .value("UI", EApplicationSceneLayer::UI)
        .value("DIALOG", EApplicationSceneLayer::DIALOG)
        .value("POPUPS", EApplicationSceneLayer::POPUPS)
        .value("CURSOR", EApplicationSceneLayer::CURSOR);
    def("ChangeSceneByGuid", &ChangeSceneByGuid);
    def("ChangeScene", &ChangeScene);
    def("DestroyScene", &DestroyScene);
    def("SoundEvent", &SoundEvent);
    def("StopSound", &StopSound);
    def("SoundEventBySceneUid", &SoundEventBySceneUid);
    def("StopSoundBySceneUid", &StopSoundBySceneUid);
    // Held by shared_ptr, so a script and the engine can share one item. init<> also lets a script
    // create a default item; the methods only read, so the script cannot fill it in through them.
    class_<CInventoryItem, std::shared_ptr<CInventoryItem>>("CInventoryItem", init<>())
        .def("GetName", &ItemName)
        .def("GetUid", &ItemUid)
        .def("GetTextureUid", &ItemTextureUid);
    // Registered without a wrapper, as are the other Quest functions below, so their behaviour
    // without a current game is decided in the quest code and not by CurrentGame here.
    def("AddItem", &Quest::AddItem);
    def("RemoveItem", &Quest::RemoveItem);
    VE::Scripting::RegisterValueClasses();
    def("GetSurveyMode", &AlwaysFalse);
    VE::Scripting::RegisterColorClass();
    def("IsQuestStarted", &Quest::IsQuestStarted);
    def("IsQuestInProgress", &Quest::IsQuestInProgress);
    def("IsQuestCompleted", &Quest::IsQuestCompleted);
    def("IsSceneCompleted", &Quest::IsSceneCompleted);
    def("EventSceneCompleted", &Quest::EventSceneCompleted);
    def("EventScriptObjectiveReached", &Quest::EventScriptObjectiveReached);
    def("IsSceneVisited", &Quest::IsSceneVisited);
    def("IsItemFound", &Quest::IsItemFound);
    def("IsItemUsed", &Quest::IsItemUsed);
    def("IsObjectiveReached", &Quest::IsObjectiveReached);
    def("RefreshTaskList", &Quest::RefreshTaskList);
    def("DragQuestComplete", &Quest::DragQuestComplete);
    def("ShowHintForQuest", &Quest::ShowHintForQuest);
    def("SetMessageBoxQuestGuid", &SetMessageBoxQuestGuid);
    def("MessageByUid", &UI::MessageByUid);
    def("ShowTutMsgByGuid", &UI::ShowTutMsgByGuid);
    def("YesNoBoxByGuid", &YesNoBoxByGuid);
    def("YesNoBoxByGuidEx", &YesNoBoxByGuidEx);
    def("SetYesNoBoxFontName", &SetYesNoBoxFontName);
    def("ShowUpperTooltip", &ShowUpperTooltip);
    def("UI_StartSkipCharging", &UI::StartSkipCharging);
    def("CancelDrag", &CancelDrag);
    def("IsDragDropActive", &IsDragDropActive);
    // Both dialog result functions use this enum, so UI_SetDialogResult refuses a plain integer
    // and needs a member such as DIALOGRESULT.YES.
    enum_<UI::TDialogResult>("DIALOGRESULT")
        .value("NO_RESULT", UI::NO_RESULT)
        .value("YES", UI::YES)
        .value("NO", UI::NO);
    def("UI_SetDialogResult", &UI_SetDialogResult);
    def("UI_GetDialogResult", &UI_GetDialogResult);
    def("UI_SetTutorialParams", &UI::SetTutorialParams);
    def("UI_GetTutorialParams", &UI::GetTutorialParams);
    def("OPT_GetCustomCursor", &OPT_GetCustomCursor);
    def("OPT_GetFullScreen", &OPT_GetFullScreen);
    def("OPT_GetWideScreen", &OPT_GetWideScreen);
    def("OPT_GetEffectsVolume", &OPT_GetEffectsVolume);
    def("OPT_GetMusicVolume", &OPT_GetMusicVolume);
    def("OPT_GetEnvironmentVolume", &OPT_GetEnvironmentVolume);
    def("OPT_GetWideScreenMargin", &OPT_GetWideScreenMargin);
    def("OPT_GetWindowScreenMode", &OPT_GetWindowScreenMode);
    // There are fewer setters than getters: the wide screen margin and the window screen mode have
    // no setter here, so through these functions scripts can only read them.
    def("OPT_SetCustomCursor", &OPT_SetCustomCursor);
    def("OPT_SetFullScreen", &OPT_SetFullScreen);
    def("OPT_SetWideScreen", &OPT_SetWideScreen);
    def("OPT_SetEffectsVolume", &OPT_SetEffectsVolume);
    def("OPT_SetMusicVolume", &OPT_SetMusicVolume);
    def("OPT_SetEnvironmentVolume", &OPT_SetEnvironmentVolume);
    def("OS_OpenUrlFromFile", &OpenUrlFromFile);
    def("MusicEvent", &MusicEvent);
    def("StopMusic", &StopMusic);
    def("GetMusicPosition", &GetMusicPosition);
    def("SaveMusic", &SaveMusic);
    def("SetWallpaper", &SetWallpaper);
    def("SaveImage", &Scripting::SaveImage);
    def("SaveImageByName", &Scripting::SaveImageByName);
    def("InstallScreensaver", &ShellOpen);
    def("GetForceExtraContent", &GetForceExtraContent);
    def("SetShowWallpapers", &CApplication::SetShowWallpapers);
    def("GetShowWallpapers", &CApplication::GetShowWallpapers);
    def("IsInCrossfadeState", &IsInCrossfadeState);
    def("GetScreenSizeF", &GetScreenSizeF);
    def("ShowResolutionMessage", &ShowResolutionMessage);
    def("GetExternalDragActive", &GetExternalDragActive);
    def("SetExternalDragActive", &SetExternalDragActive);
    def("GetStrByGuid", &GetStrByGuid);
    // The script name is that of the engine function; the wrapper behind it passes both texts on
    // and returns nothing to the script.
    def("ActivateSceneLoadScript", &ActivateLoadScript);
    def("IsSceneFullyCompleted", &IsSceneFullyCompleted);
    def("WidgetIntersection", &Scripting::WidgetIntersection);
}
