#include "app/Application.h"
#include "app/OsServices.h"
#include "core/LogWriter.h"
#include "game/Dialogs.h"
#include "game/QuestFunctions.h"
#include "scenery/BaseScene.h"
#include "scenery/Widget.h"
#include "scriptapi/OsExports.h"
#include "scriptapi/ScriptLayer.h"
#include "scriptapi/ScriptModules.h"
#include "scriptapi/VeClasses.h"
#include "sound/Options.h"
#include "sound/SoundFunctions.h"

#include <boost/python.hpp>

#include <memory>

namespace {

using namespace VE;

// The application's services are null before the application exists: the functions then
// do nothing.

void ExitGame() {
    if (CApplication* application = GetCApplication()) application->ExitGame();
}

// The player whose saved game is current: chosen by name, kept in the configuration.
void ChangePlayer(const std::string& name, EDifficulty difficulty) {
    if (CApplication* application = GetCApplication()) application->ChangePlayer(name, difficulty);
}

std::string GetConfigPlayer() {
    CApplication* application = GetCApplication();
    return application ? application->GetConfigPlayer() : std::string();
}

// The scene of the layer as a scene base; a reference the script does not own.
CBaseScene* GetScene(int32_t layer) {
    IApplication* application = GetApplication();
    return application ? dynamic_cast<CBaseScene*>(application->GetScene(Scripting::CheckedLayer(layer))) : nullptr;
}

// "PauseGame": the paused flag of the scene base on each listed layer; a layer without one
// is skipped.
void PauseGame(const boost::python::object& layers, bool paused) {
    const ssize_t count = boost::python::len(layers);
    for (ssize_t i = 0; i < count; ++i)
        if (CBaseScene* scene = GetScene(boost::python::extract<int32_t>(layers[i]))) scene->SetPaused(paused);
}

// Scene requests of scripts and of the links' click expressions.
void ChangeSceneByGuid(int32_t layer, const std::string& uid) {
    if (IApplication* application = GetApplication())
        application->ChangeSceneByGuid(Scripting::CheckedLayer(layer), StringToGuid<GUID_SCENE>(uid));
}

void ChangeScene(int32_t layer, const std::string& name) {
    if (IApplication* application = GetApplication())
        application->ChangeScene(Scripting::CheckedLayer(layer), name);
}

void DestroyScene(int32_t layer) {
    if (IApplication* application = GetApplication()) application->DestroyScene(Scripting::CheckedLayer(layer));
}

// The dialog functions: GUID texts that do not parse name the null GUID, which finds no text
// and empties the quest slot.
void SetMessageBoxQuestGuid(const std::string& quest) { UI::SetDialogQuest(StringToGuid<GUID_QUEST>(quest)); }

void YesNoBoxByGuid(const std::string& owner) { UI::ShowYesNoBoxByGuid(StringToGuid<GUID_SCENE>(owner)); }

void YesNoBoxByGuidEx(const std::string& owner, const boost::python::object& yes, const boost::python::object& no) {
    YesNoBoxByGuid(owner);
    UI::SetYesNoHandlers(yes, no);
}

void SetYesNoBoxFontName(const std::string& font) { UI::DialogState().yesNoFont = font; }

void UI_SetDialogResult(UI::TDialogResult result) { UI::DialogState().result = result; }

UI::TDialogResult UI_GetDialogResult() { return UI::DialogState().result; }

}  // namespace

// Registered in the module's fixed order; the names still missing arrive with the services
// they bind.
BOOST_PYTHON_MODULE(ve) {
    using namespace boost::python;
    using namespace VE;
    VE::GetAppLog() << "[Script] Init python module VE...";
    def("ExitGame", &ExitGame);
    def("PauseGame", &PauseGame);
    def("ChangePlayer", &ChangePlayer);
    enum_<EDifficulty>("DIFFICULTY")
        .value("NORMAL", EDifficulty::NORMAL)
        .value("CHALLENGE", EDifficulty::CHALLENGE)
        .value("EXTREME", EDifficulty::EXTREME);
    def("GetConfigPlayer", &GetConfigPlayer);
    def("GetScene", &::GetScene, return_value_policy<reference_existing_object>());
    def("SoundEvent", &SoundEvent);
    def("StopSound", &StopSound);
    def("SoundEventBySceneUid", &SoundEventBySceneUid);
    def("StopSoundBySceneUid", &StopSoundBySceneUid);
    def("AddItem", &Quest::AddItem);
    def("RemoveItem", &Quest::RemoveItem);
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
    def("UI_StartSkipCharging", &UI::StartSkipCharging);
    VE::Scripting::RegisterValueClasses();
    VE::Scripting::RegisterColorClass();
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
    def("WidgetIntersection", &Scripting::WidgetIntersection);
}
