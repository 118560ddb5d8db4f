#pragma once
// A stand-in application for tests: registers itself as the process-wide application for
// its lifetime and hands out whatever resource pack, folders and driver the test gives it
// (a user-data folder of its own where the test gives none).

#include "interfaces/IApplication.h"
#include "interfaces/SceneLayer.h"
#include "core/Scheduler.h"
#include "data/AppConfig.h"
#include "data/GameDatabase.h"
#include "sound/SoundEngine.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace VE::Test {

class FakeApplication : public IApplication {
public:
    FakeApplication() { m_previous = g_application; g_application = this; }
    ~FakeApplication() override { g_application = m_previous; }

    IResourcePack* GetResourcePack() override { return resourcePack; }
    std::string GetUserDataFolder() override { return userDataFolder; }
    std::string GetBaseDirectory() override { return baseDirectory; }
    irr::video::IVideoDriver* GetVideoDriver() override { return videoDriver; }
    bool GetQuitFlag() override { return quitFlag; }
    void QuitWithFailure() override { ++failureQuits; }
    bool IsPictureScaled() override { return pictureScaled; }
    // Without a database of the test's, an empty one of its own.
    CGameDatabase& GetDatabase() override { return database ? *database : emptyDatabase; }
    std::string GetAppIdentifier() override { return appIdentifier; }
    void SetConfigLoadErrorFlag(bool value) override { configLoadErrorFlag = value; }
    void LoadQuests() override { ++questLoads; }
    void HandleInput(AppInputEvent& event) override { inputHandler(event); }
    void ScreenToGame(float x, float y, float& gameX, float& gameY) override {
        gameX = x * gameScale;
        gameY = y * gameScale;
    }
    irr::core::dimension2di GetWindowSize() override { return windowSize; }
    void SetWindowActive(bool active) override { windowActive = active; }
    IScene* GetScene(int32_t layer) override {
        return layer >= 0 && layer < kSceneLayerCount ? scenes[size_t(layer)] : nullptr;
    }
    // Scenes make their widgets through the widget kinds; nothing here asks the application.
    std::shared_ptr<IWidget> CreateWidget(IScene*, IWidget*, const std::string&) override { return nullptr; }
    irr::core::vector2df GetMousePos() override { return mousePos; }
    bool IsMouseBusy() override { return mouseBusy; }
    void SetCursorName(const std::string& name, const IWidget* asker) override {
        cursorName = name;
        cursorAsker = asker;
    }
    void SetHoverWidget(const IWidget& widget) override { hoverWidget = &widget; }
    void RenderAfterUi(const IWidget& widget) override { renderAfterUi.push_back(&widget); }
    bool GetFullScreenOption() override { return fullScreen; }
    void UpdateSound() override { ++soundUpdates; }
    void ChangeScene(int32_t layer, const std::string& name) override { changeRequests.emplace_back(layer, name); }
    void DestroyScene(int32_t layer) override { destroyRequests.push_back(layer); }
    // Requests are never carried out here: once requested, a layer's destruction stays pending.
    bool IsDestructionPending(int32_t layer) const override {
        return std::find(destroyRequests.begin(), destroyRequests.end(), layer) != destroyRequests.end();
    }
    // Nor changes: a layer's change stays pending while its request is on the list.
    bool IsChangePending(int32_t layer) const override {
        return std::any_of(changeRequests.begin(), changeRequests.end(),
                           [layer](const auto& request) { return request.first == layer; });
    }
    void DropSceneChange(int32_t layer) override {
        changeRequests.erase(std::remove_if(changeRequests.begin(), changeRequests.end(),
                                            [layer](const auto& request) { return request.first == layer; }),
                             changeRequests.end());
    }
    float GetFadeLevel() override { return fadeLevel; }
    void StartFadeIn() override { ++fadeIns; }
    void SetLastClickPosition(const irr::core::vector2df& position) override { lastClickPosition = position; }
    void SetLastClickedWidget(const IWidget& widget) override { lastClickedWidget = &widget; }
    void SetTooltipOwner(const IWidget& widget) override { tooltipOwner = &widget; }
    bool IsExternalDragActive() override { return externalDragActive; }
    irr::IrrlichtDevice* GetDevice() override { return device; }
    int32_t GetSceneType(const std::string& sceneName) override {
        const auto found = sceneTypes.find(sceneName);
        return found == sceneTypes.end() ? 0 : found->second;
    }
    uint64_t GetTime() override { return time; }
    CScheduler& GetScheduler() override { return scheduler; }
    ISavedGame* GetSavedGame() override { return savedGame; }
    void SetExternalDragActive(bool active) override { externalDragActive = active; }
    void ReleaseDraggedItem(bool fly) override { itemReleases.push_back(fly); }
    bool IsHandBusy() override { return handBusy; }
    void CancelDrag(bool fly, EDragCancel /*by*/) override { dragCancels.push_back(fly); }
    IWidget* GetDraggedItem() override { return draggedItem; }
    void StartInventoryItemDrag(IScene*, IWidget*) override {}
    void ShowDragHalo(IWidget&) override {}
    void ChangeSceneByGuid(int32_t layer, const GuidT<GUID_SCENE>& uid) override {
        changeRequests.emplace_back(layer, GuidToString(uid));
    }
    void SetInputBlockedUntil(uint64_t until) override { inputBlockedUntil = until; }
    irr::core::dimension2di GetScreenSize() const override { return {1024, 768}; }
    CAppConfig& GetConfig() override { return config ? *config : defaultConfig; }
    // Without the test's own, a sound manager that was never started (every call does nothing).
    CSoundEngine& GetSoundEngine() override { return soundEngine ? *soundEngine : silentSound; }
    bool CheckDesktopSize() override { return desktopFits; }
    void RestartForFullscreen() override { ++restarts; }
    void ShowResolutionMessage() override { ++resolutionMessages; }
    void UpdateWidescreenMargin() override { ++marginUpdates; }
    irr::core::vector2di GetWidescreenMargin() const override { return widescreenMargin; }
    bool IsPortrait() const override { return portrait; }
    void RunGameStep(const TStepReason& /*why*/, const std::function<void()>& step) override { step(); }

    // The user-data folder unless the test names one: what the code under test writes there
    // (a configuration saves itself as it goes) stays below a temporary folder.
    const TempDir ownUserDataFolder;
    IResourcePack* resourcePack = nullptr;
    std::string userDataFolder = ownUserDataFolder.Path();
    std::string baseDirectory;
    irr::video::IVideoDriver* videoDriver = nullptr;
    bool quitFlag = false;
    bool pictureScaled = false;
    CGameDatabase* database = nullptr;  // a test that needs one sets it
    CGameDatabase emptyDatabase;
    std::string appIdentifier = "test";
    bool configLoadErrorFlag = false;
    int questLoads = 0;
    std::array<IScene*, kSceneLayerCount> scenes{};  // by layer; a test places its scenes
    uint64_t time = 0;
    CScheduler scheduler;
    std::function<void(AppInputEvent&)> inputHandler = [](AppInputEvent&) {};
    float gameScale = 1;  // window points to game points
    irr::core::dimension2di windowSize{1024, 768};
    bool windowActive = true;
    irr::core::vector2df mousePos{-1000.0f, -1000.0f};  // off every widget unless a test moves it
    bool mouseBusy = false;
    std::string cursorName;
    const IWidget* cursorAsker = nullptr;
    const IWidget* hoverWidget = nullptr;
    std::vector<const IWidget*> renderAfterUi;
    bool fullScreen = false;
    int soundUpdates = 0;
    int failureQuits = 0;
    std::vector<std::pair<int32_t, std::string>> changeRequests;
    std::vector<int32_t> destroyRequests;
    float fadeLevel = 0;
    int fadeIns = 0;
    irr::core::vector2df lastClickPosition{-1.0f, -1.0f};
    const IWidget* lastClickedWidget = nullptr;
    const IWidget* tooltipOwner = nullptr;
    bool externalDragActive = false;
    bool handBusy = false;  // another carry is under way
    std::map<std::string, int32_t> sceneTypes;  // the scene list's types by name
    ISavedGame* savedGame = nullptr;
    std::vector<bool> itemReleases;  // the fly argument of each release of the dragged item
    std::vector<bool> dragCancels;   // the fly argument of each cancel
    IWidget* draggedItem = nullptr;
    uint64_t inputBlockedUntil = 0;
    irr::IrrlichtDevice* device = nullptr;
    CAppConfig* config = nullptr;        // a test that needs one sets it
    CSoundEngine* soundEngine = nullptr;  // likewise
    CAppConfig defaultConfig;
    CSoundEngine silentSound;
    bool desktopFits = true;
    int restarts = 0;
    int resolutionMessages = 0;
    int marginUpdates = 0;
    irr::core::vector2di widescreenMargin{0, 0};
    bool portrait = false;

private:
    IApplication* m_previous = nullptr;
};

}  // namespace VE::Test
