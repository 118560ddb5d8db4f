/*
 * Works out how the picture sits on the display and maps mouse positions and drawing accordingly.
 * PrepareInit stores the sizes, loads the configuration and runs UpdateDisplayMetrics, which reads
 * the display, may force full screen and derives window size, aspects and margin. ScreenToGame,
 * SetViewport and Set2DTransforms only read those values, so they need that run first. The
 * full-screen switch is made by starting a new process and ending this one.
 */
#include "app/Application.h"

#include "core/LogWriter.h"
#include "game/progress/Dialogs.h"
#include "platform/Process.h"
#include "scene_interfaces/IScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace VE {

namespace {

// Desktops smaller than these force full screen: a window of the picture's size would not fit.
constexpr int32_t kSmallestLandscape[2] = {1152, 864};
constexpr int32_t kSmallestPortrait[2] = {1024, 1280};
// Text sizes above 125 % break the layout of the game's texts.
constexpr int32_t kLargestTextDpi = 120;

// Rounds toward zero: -42.67 becomes -42, where a floor would give -43.
int32_t Truncate(float value) { return int32_t(std::trunc(value)); }

}  // namespace

void CApplication::PrepareInit(int32_t screenWidth, int32_t screenHeight, int32_t layoutWidth, int32_t layoutHeight) {
    // Both heights become divisors in UpdateDisplayMetrics, so zero must not get past this point.
    if (screenWidth <= 0 || screenHeight <= 0 || layoutWidth <= 0 || layoutHeight <= 0)
        throw XInitError("Impossible picture size " + std::to_string(screenWidth) + "x" +
                         std::to_string(screenHeight) + " (layout " + std::to_string(layoutWidth) + "x" +
                         std::to_string(layoutHeight) + ")");
    m_layoutSize.set(layoutWidth, layoutHeight);
    m_screenSize.set(screenWidth, screenHeight);
    SetQuestHook([this] { UpdateQuestsHook(); });
    SetKeepAwakeHook([] { KeepDisplayAwake(); });
    // Must come before the metrics: they read the full-screen setting and may overwrite it and the
    // widescreen one.
    m_config.Load();
    UpdateDisplayMetrics(screenWidth, screenHeight);
}

void CApplication::UpdateDisplayMetrics(int32_t screenWidth, int32_t screenHeight) {
    m_screenSize.set(screenWidth, screenHeight);
    const Platform::TDisplaySettings display = m_displaySource();
    if (!display.readable) {
        // getenv gives null for an unset variable, and a std::string must not be built from null.
        const char* name = std::getenv("DISPLAY");
        throw XInitError(std::string("Can't open the display \"") + (name ? name : "") + "\"");
    }
    // The orientation first: a turned desktop is measured against the portrait limits.
    m_portrait = display.portrait;
    // Before the branch below, because a desktop that is too small turns full screen on here and
    // the window size has to follow. The result is not needed: the setting itself carries it.
    CheckDesktopSize(display);
    if (m_config.fullscreen) {
        m_windowSize.set(display.desktopWidth, display.desktopHeight);
        m_pictureScaled = m_windowSize != m_screenSize;
    } else {
        m_windowSize = m_screenSize;
        m_pictureScaled = false;
    }
    if (display.textDpi > kLargestTextDpi) throw XInitError("Custom text size (DPI) must be lower or equal 125%");
    // A portrait desktop forces widescreen, so that in full screen SetViewport applies the margin
    // instead of stretching the picture.
    if (m_portrait) m_config.widescreen = true;
    m_screenAspect = float(screenWidth) / float(screenHeight);
    m_layoutAspect = float(m_layoutSize.Width) / float(m_layoutSize.Height);
    // Last, since it uses the window size, the orientation and the screen aspect set above.
    UpdateWidescreenMargin();
}

// Reads the display anew but judges it by the orientation that UpdateDisplayMetrics stored last.
bool CApplication::CheckDesktopSize() { return CheckDesktopSize(m_displaySource()); }

// False means that full screen was just forced and the message is due. Both sides must reach their
// limit, equality included: in landscape 1152x864 passes, while 1280x800 fails on its height. With
// full screen already on, nothing is measured.
bool CApplication::CheckDesktopSize(const Platform::TDisplaySettings& display) {
    if (m_config.fullscreen) return true;
    const int32_t* smallest = m_portrait ? kSmallestPortrait : kSmallestLandscape;
    if (display.desktopWidth >= smallest[0] && display.desktopHeight >= smallest[1]) return true;
    m_resolutionMessagePending = true;
    m_config.fullscreen = true;
    return false;
}

void CApplication::ShowResolutionMessage() {
    // The pending flag stays set, so the second flag is what limits the message to one showing.
    if (!m_resolutionMessagePending || m_resolutionMessageShown) return;
    m_resolutionMessageShown = true;
    UI::MessageByUid("", "eaede86a-72fe-4b10-9c42-869dde546e57",
                     m_portrait ? "RES_NOT_SUPPORTED_PORTRAIT" : "RES_NOT_SUPPORTED");
}

void CApplication::UpdateWidescreenMargin() {
    if (!m_config.fullscreen) {
        m_widescreenMargin.set(0, 0);
        return;
    }
    const float s = m_screenAspect;
    const float width = float(m_windowSize.Width), height = float(m_windowSize.Height);
    if (!m_portrait) {
        // Half of what the picture leaves free at full height: a 1024x768 picture on 1920x1080
        // takes 1440 across, so X is 240. On 1280x1024 it would need 1365 and X comes out
        // negative, -42.
        m_widescreenMargin.X = Truncate((width - height * s) * 0.5f);
        // A display narrower than the picture: bars above and below instead.
        const float half = float(m_layoutSize.Width - m_screenSize.Width) * 0.5f;
        // With equal layout and screen widths half is 0, so an X of -42 lands here: Y becomes 42 /
        // 1.333 = 31 and X becomes 0.
        if (half > float(m_widescreenMargin.X)) {
            m_widescreenMargin.Y = Truncate(std::fabs(float(m_widescreenMargin.X) - half) / s);
            m_widescreenMargin.X = Truncate(half);
        }
    } else {
        // Portrait fits the picture to the full width: 1024x768 on 1080x1920 is 810 high, so Y is
        // 555.
        m_widescreenMargin.Y = Truncate((height - width * (1.0f / s)) * 0.5f);
    }
    GetAppLog() << "WidescreenMargin = " << m_widescreenMargin.X << ";" << m_widescreenMargin.Y;
}

// Window pixels to picture coordinates. In a window the two are the same, so the values pass
// through.
void CApplication::ScreenToGame(float x, float y, float& gameX, float& gameY) {
    gameX = x;
    gameY = y;
    if (!m_config.fullscreen) return;
    const float sw = float(m_screenSize.Width), sh = float(m_screenSize.Height);
    const float width = float(m_windowSize.Width), height = float(m_windowSize.Height);
    gameY = y * sh / height;
    if (!m_config.widescreen) {
        gameX = x * sw / width;
        return;
    }
    // The cap at the window's own aspect keeps the picture no wider than the window. For 1024x768
    // on 1920x1080 the picture is 1440 wide, so x 960 gives (960 - 240) * 1024 / 1440 = 512.
    // Positions over the side bars give values below 0 or above the picture width.
    const float pictureWidth = height * std::min(m_screenAspect, width / height);
    gameX = (x - (width - pictureWidth) * 0.5f) * sw / pictureWidth;
}

void CApplication::SetViewport() {
    if (!m_driver) return;
    const irr::core::vector2di margin = m_config.fullscreen && m_config.widescreen ? m_widescreenMargin
                                                                                   : irr::core::vector2di(0, 0);
    m_driver->setViewPort(irr::core::recti(margin.X, margin.Y, m_windowSize.Width - margin.X,
                                           m_windowSize.Height - margin.Y));
}

// The logical picture onto the viewport. OpenGL's pixel grid needs the exact picture size
// here, where Direct3D 8 took one pixel less in width and one more in height.
void CApplication::Set2DTransforms() {
    if (!m_driver) return;
    const float sw = float(m_screenSize.Width), sh = float(m_screenSize.Height);
    irr::core::matrix4 view;
    // Moves the picture's centre to the origin, which the projection scales around: x 0 of a 1024
    // wide picture goes to -512 and from there to -1.
    view.setTranslation(irr::core::vector3df(-sw * 0.5f, -sh * 0.5f, 0));
    float width = sw;
    // A layout size of its own widens the visible range by both side margins: 1024 with a margin
    // of 171 shows 1366 units.
    if (m_layoutSize != m_screenSize) width += 2.0f * float(m_widescreenMargin.X);
    irr::core::matrix4 projection(irr::core::matrix4::EM4CONST_NOTHING);
    // EM4CONST_NOTHING leaves the elements unset, so all are cleared before the five used ones are
    // filled in.
    for (int i = 0; i < 16; ++i) projection[i] = 0;
    projection[0] = 2.0f / width;
    // Negative, so that y grows downward: y 0 ends up at the top edge.
    projection[5] = -2.0f / sh;
    projection[10] = 0.0010001f;
    projection[14] = -0.00010001f;
    projection[15] = 1.0f;
    m_driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    m_driver->setTransform(irr::video::ETS_VIEW, view);
    m_driver->setTransform(irr::video::ETS_PROJECTION, projection);
}

// The new instance starts first: when it cannot, this one goes on with its device.
void CApplication::RestartForFullscreen() {
    GetAppLog() << "F10 Toggle Fullscreen";
    const IScene* scene = GetScene(int32_t(EApplicationSceneLayer::SCENE));
    // Travels to the new process through the configuration file; OpenFirstScenes opens that scene
    // there and clears the entry. An empty id means the ordinary first scene.
    m_config._restartscene = scene ? scene->GetId() : std::string();
    m_config.Save();
    // Like the configuration, the progress is written before the start, so that the new process
    // can find it.
    if (m_savedGame) m_savedGame->AutoSave();
    std::string reason;
    if (!m_restartStarter({Platform::GetExecutablePath(), "--restart"}, reason)) {
        GetAppLog().BeginError() << "Fullscreen toggle restart - something went wrong";
        GetAppLog() << "Restart: " << reason;
        return;
    }
    // Only once the new instance runs: a failed switch goes on with sound and device.
    m_soundEngine.Shutdown();
    if (m_device) m_device->closeDevice();
    // RunPass checks this before drawing, as the device is closed by now; m_quit then ends the
    // loop.
    m_handedOver = true;
    m_quit = true;
}

}  // namespace VE
