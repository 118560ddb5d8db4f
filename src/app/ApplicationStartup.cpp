#include "app/Application.h"
#include "game/progress/SavedGame.h"

#include "app/OsServices.h"
#include "app/Startup.h"
#include "core/LogWriter.h"
#include "core/MessageBox.h"
#include "game/hud/BadDropHints.h"
#include "particles/engine/System.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "resources/FontManager.h"
#include "interfaces/IResourcePack.h"
#include "resources/SpriteBase.h"
#include "scenery/DatabaseMakers.h"
#include "script/ScriptEngine.h"

#include <filesystem>
#include <system_error>

namespace VE {

namespace {

// The fonts every scene may name, loaded at start: id and file in "data/fonts".
constexpr const char* kStartupFonts[][2] = {
    {"serif_28_euro", "serif_28_euro.fnt"}, {"arial_16", "arial16_en.fnt"},
    {"campanile36_en", "campanile36_en.fnt"}, {"script", "script.fnt"},
    {"franklin36_euro", "franklin36_euro.fnt"}, {"arial20_en", "arial20_en.fnt"},
    {"campanile50_en", "campanile50_en.fnt"}, {"campanile32_en", "campanile32_en.fnt"},
    {"morris_36", "morris36_en.fnt"}, {"campanile26_en", "campanile26_en.fnt"},
    {"morris_32", "morris32_en.fnt"},
};

constexpr int kDeviceAttempts = 5;
constexpr uint32_t kDeviceRetryMs = 100;

}  // namespace

void CApplication::Init(int32_t screenWidth, int32_t screenHeight, int32_t layoutWidth, int32_t layoutHeight,
                        bool /*flag*/) {
    PrepareInit(screenWidth, screenHeight, layoutWidth, layoutHeight);
    CreateDevice();
    // Ended at once: the sound engine's device list, started below, goes to the console
    // without the log.
    (GetAppLog() << "Created D3D8 device").EndOpenLine();
    m_device->setResizable(false);
    m_driver = m_device->getVideoDriver();
    if (!m_driver) {
        GetAppLog() << "Can't get videodriver!";
        throw XInitError("The device has no video driver");
    }
    m_driver->setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, true);
    m_driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    m_driver->setTextureCreationFlag(irr::video::ETCF_ALWAYS_16_BIT, false);
    m_driver->setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, true);
    m_driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, false);
    m_windowWatch.Watch(GetMainWindowHandle());
    SetMainWindowTitle(m_title);
    SetupMainWindowStyle(m_identifier, m_iconSide, m_iconSide, m_iconPixels.empty() ? nullptr : m_iconPixels.data());
    // The cursor scene draws the cursor then.
    if (m_config.customcursor) SetSystemCursorByName("");
    // Without an output device the game goes on silent.
    m_soundEngine.Init();
    CSpriteBase::InitSharedQuad();
    // The particle engine's step rules, process-wide: long steps cut to 0.15 s, then run in
    // steps of 0.01 s to 0.1 s.
    SPK::IRR::IRRSystem::SetClampStep(true, 0.15f);
    SPK::IRR::IRRSystem::UseAdaptiveStep(0.01f, 0.1f);
}

void CApplication::CreateDevice() {
    irr::SIrrlichtCreationParameters parameters;
    parameters.DeviceType = irr::EIDT_BEST;
    parameters.DriverType = irr::video::EDT_OPENGL;
    parameters.WindowSize = m_config.fullscreen
                                ? irr::core::dimension2du(irr::u32(m_windowSize.Width), irr::u32(m_windowSize.Height))
                                : irr::core::dimension2du(irr::u32(m_screenSize.Width), irr::u32(m_screenSize.Height));
    parameters.Bits = 32;
    parameters.ZBufferBits = 0;
    parameters.Fullscreen = m_config.fullscreen;
    parameters.Stencilbuffer = false;
    parameters.Vsync = true;
    parameters.AntiAlias = 0;
    parameters.WithAlphaChannel = false;
    parameters.Doublebuffer = true;
    parameters.IgnoreInput = false;
    parameters.Stereobuffer = false;
    parameters.HighPrecisionFPU = false;
    parameters.EventReceiver = &m_inputReceiver;
    parameters.WindowId = nullptr;
    // The device's log reaches the input receiver, which keeps it off the console. Its level
    // is set here, not left to the library's default: a raised one would drop the device's word
    // that a key comes without a code of its own, and such keys would come as other keys.
    parameters.LoggingLevel = Internal::CInputReceiver::kDeviceLogLevel;
    // Ended at once: what comes next on the console may not go through the log (the sound
    // engine's device list).
    Platform::InstallXErrorHandler([](const std::string& error) { (GetAppLog() << error << ", ignored").EndOpenLine(); });
    // The X server may refuse a connection made just after another client left: a few tries.
    for (int attempt = 0; attempt < kDeviceAttempts && !m_device; ++attempt) {
        if (attempt > 0) Platform::SleepMs(kDeviceRetryMs);
        m_device.reset(irr::createDeviceEx(parameters));
    }
    if (!m_device)
        throw XInitError("Can't create the OpenGL device (" + std::to_string(parameters.WindowSize.Width) + "x" +
                         std::to_string(parameters.WindowSize.Height) +
                         (parameters.Fullscreen ? ", full screen)" : ", window)"));
}

bool CApplication::SetBaseDirectory(const std::string& folder) {
    GetAppLog() << "Set base directory: " << folder;
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return ReportFatalFailure("Base directory: " + folder + " does not exist. HALTING.");
    m_resourcePack.reset();
    m_resourcePack = OpenResourcePackOrReport(GetBaseDirectory() + "/data/resources.bin");
    if (!m_resourcePack) return false;
    InstallDatabaseMakers(m_database);
    if (!m_database.Reload())
        return ReportFatalFailure("Scene cache empty. No pack file/bad pack path/bad resource path?");
    m_soundEngine.LoadSoundData();
    LoadBadDropHints();
    m_scriptEngine = std::make_unique<CScriptEngine>();
    if (!StartScriptEngineOrReport(*m_scriptEngine, m_scriptModules)) return false;
    m_savedGame.reset();
    m_savedGame = LoadOrCreateSavedGame(m_config.last_player, EDifficulty::NORMAL);
    m_savedGame->inventory.SyncWidgetsAndGroups();
    for (const auto& [id, file] : kStartupFonts) CFontManager::LoadFont(id, TPathTemplate("data/fonts").Join(file));
    return true;
}

void CApplication::OpenFirstScenes(const std::string& firstScene) {
    if (m_config._restartscene.empty()) {
        ChangeScene(int32_t(EApplicationSceneLayer::SCENE), firstScene);
        return;
    }
    ChangeScene(int32_t(EApplicationSceneLayer::UI), "UI/INV");
    ChangeScene(int32_t(EApplicationSceneLayer::SCENE), m_config._restartscene);
    m_config._restartscene.clear();
    m_config.Save();
}

}  // namespace VE
