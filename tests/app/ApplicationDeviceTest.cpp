#include "AppTestSupport.h"
#include "GameFixture.h"
#include "particles/engine/System.h"
#include "platform/AsciiCase.h"
#include "resources/FontManager.h"
#include "scenery/BaseScene.h"
#include "scenery/Widget.h"
#include "scriptapi/ScriptModules.h"
#include "sound/SoundFunctions.h"
#include "support/DeviceEvents.h"
#include "support/Display.h"
#include "support/ImageFixtures.h"
#include "support/OwnProcess.h"
#include "support/WaitFor.h"

#include <GL/gl.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>

using namespace VE;
using namespace VE::Test;
using ::testing::ElementsAre;

namespace {

const irr::video::SColor kRed(255, 255, 0, 0), kGreen(255, 0, 255, 0), kBlue(255, 0, 0, 255);

// An untextured quad in game coordinates through the frame's transforms, as sprites draw.
void DrawGameQuad(irr::video::IVideoDriver* driver, float left, float top, float right, float bottom,
                  irr::video::SColor colour) {
    irr::video::SMaterial material;
    material.Lighting = false;
    material.ZBuffer = irr::video::ECFN_NEVER;
    material.ZWriteEnable = false;
    driver->setMaterial(material);
    const irr::video::S3DVertex corners[4] = {
        {left, top, 500, 0, 0, -1, colour, 0, 0},
        {right, top, 500, 0, 0, -1, colour, 1, 0},
        {right, bottom, 500, 0, 0, -1, colour, 1, 1},
        {left, bottom, 500, 0, 0, -1, colour, 0, 1},
    };
    const irr::u16 indices[6] = {0, 1, 2, 0, 2, 3};
    driver->drawVertexPrimitiveList(corners, 4, indices, 2, irr::video::EVT_STANDARD, irr::scene::EPT_TRIANGLES,
                                    irr::video::EIT_16BIT);
}

// Reads the frame at its last step, before it is shown: a crossfade state runs after
// everything is drawn, the fade included. The picture comes from the device's back buffer,
// whatever other windows cover the window on the desktop.
class ScreenshotState : public Internal::IState<CApplication> {
public:
    explicit ScreenshotState(std::vector<uint32_t>& shot) : m_shot(shot) {}
    void OnEnter(CApplication&) override {}
    void OnExit(CApplication&) override {}
    bool Update(CApplication&) override {
        m_shot.assign(1024 * 768, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 1024, 768, GL_BGRA, GL_UNSIGNED_BYTE, m_shot.data());
        return true;
    }

private:
    std::vector<uint32_t>& m_shot;
};

// Records the codes of the keys it is offered.
class KeyScene : public IScene {
public:
    bool HandleInput(AppInputEvent& event) override {
        if (event.type == AppInputEvent::KEY) keys.push_back(event.key);
        return true;
    }
    bool CancelDrag(EDragCancel) override { return false; }

    std::vector<int32_t> keys;
};

class ApplicationDeviceTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        VE_REQUIRE_DISPLAY();
        PrepareSoftwareOpenGL();
        WriteConfig("fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\"");
        application = Make();
        application->SetProgramIcon(2, {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u});
        application->Init(1024, 768, 1024, 768, true);
        const irr::video::SExposedVideoData& data = application->GetVideoDriver()->getExposedVideoData();
        display = static_cast<Display*>(data.OpenGLLinux.X11Display);
        window = data.OpenGLLinux.X11Window;
    }
    void TearDown() override {
        application.reset();
        ApplicationTest::TearDown();
    }

    // The test game folder, made by the test, opened as the program's current directory.
    void OpenGame(const std::string& base) {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(base);
        application->SetScriptModules(Scripting::GetBuiltinModules());
        const bool opened = application->SetBaseDirectory(application->GetBaseDirectory());
        std::filesystem::current_path(previous);
        ASSERT_TRUE(opened);
    }
    // The test game with a music track of no length, "silent".
    CSoundEngine& OpenGameWithSilentTrack() {
        const std::string base = home.File("game");
        MakeGameFolder(base);
        std::filesystem::create_directories(base + "/data/music");
        std::filesystem::copy_file(std::string(VE_SOUND_FIXTURES_DIR) + "/empty.ogg", base + "/data/music/silent.ogg");
        OpenGame(base);
        return application->GetSoundEngine();
    }
    // Renders one frame and keeps its picture.
    void RenderWithShot() {
        application->GetCrossfade().SetState(std::make_unique<ScreenshotState>(shot));
        application->Render();
        application->GetCrossfade().SetState(nullptr);
        ASSERT_EQ(shot.size(), 1024u * 768u);
    }
    // A scene folder of the test game under "misc", with its script module.
    void WriteScene(const std::string& name, const std::string& uid, const std::string& widgets,
                    const std::string& sceneAttributes = "") {
        home.Write("game/data/locations/misc/" + name + "/scene.xml",
                   "<Scene uid=\"" + uid + "\"" + sceneAttributes + "/>");
        home.Write("game/data/locations/misc/" + name + "/widgets.xml", "<Scene>" + widgets + "</Scene>");
        const std::string module = Platform::ToUpperAscii("MISC_" + name);
        home.Write("game/scripts/" + module + ".py",
                   "class " + module + ":\n    def __init__(self, layer):\n        pass\n");
    }
    // A clickable 100 x 100 widget at (x, 100) that prints "enter <id>" and "leave <id>".
    static std::string HoverWidget(int n, const std::string& id, const std::string& x, const std::string& rgba) {
        return "<Widget uid=\"00000000-0000-0000-0000-00000000000" + std::to_string(n) + "\" id=\"" + id + "\" xy=\"" +
               x + ";100\" size=\"100;100\" cli=\"true\" rgba=\"" + rgba + "\" s_enter=\"print('enter " + id +
               "')\" s_leave=\"print('leave " + id + "')\"/>";
    }
    void Show(EApplicationSceneLayer layer, const std::string& name) {
        application->DoChangeScene(int32_t(layer), name);
        application->GetCrossfade().SetState(nullptr);  // no fade: input is taken
    }
    // The pointer moved there, then a frame drawn.
    void FrameAt(float x, float y) {
        AppInputEvent move;
        move.type = AppInputEvent::MOVE;
        move.x = x;
        move.y = y;
        application->HandleInput(move);
        application->Draw();
    }

    // Rows of the read-back run from the bottom up.
    irr::video::SColor Pixel(int x, int y) const { return irr::video::SColor(shot[size_t(767 - y) * 1024 + size_t(x)]); }

    std::unique_ptr<CApplication> application;
    Display* display = nullptr;
    Window window = 0;
    std::vector<uint32_t> shot;
};

// Colour channels within the software renderer's rounding.
#define EXPECT_PIXEL(x, y, r, g, b)                                      \
    do {                                                                 \
        const irr::video::SColor c_ = Pixel(x, y);                       \
        EXPECT_NEAR(int(c_.getRed()), (r), 3) << "red at " << x << "," << y;     \
        EXPECT_NEAR(int(c_.getGreen()), (g), 3) << "green at " << x << "," << y; \
        EXPECT_NEAR(int(c_.getBlue()), (b), 3) << "blue at " << x << "," << y;   \
    } while (0)

}  // namespace

TEST_F(ApplicationDeviceTest, InitOpensTheTitledWindowOfThePictureSize) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    EXPECT_EQ(attributes.width, 1024);
    EXPECT_EQ(attributes.height, 768);
    XTextProperty title{};
    ASSERT_TRUE(XGetWMName(display, window, &title));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(title.value)), "Test Title");
    XFree(title.value);

    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* icon = nullptr;
    XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 64, False, XA_CARDINAL, &type,
                       &format, &count, &remaining, &icon);
    EXPECT_EQ(count, 2u + 4u);  // width, height, 2 x 2 pixels
    if (icon) XFree(icon);
    EXPECT_TRUE(Logged({false, "Created D3D8 device"}));
}

// The device's log reaches the input receiver at the level of its word on a key that it hands
// over with the X server's number: such a key (the French "è", which comes as Shift's 16)
// reaches the scenes without a code, the next Shift as Shift.
TEST_F(ApplicationDeviceTest, TheDevicesWordOnAKeyWithoutCodeReachesTheScenes) {
    auto scene = std::make_shared<KeyScene>();
    application->GetLayers().Set(EApplicationSceneLayer::SCENE, scene);
    application->SetWindowActive(true);
    application->GetCrossfade().SetState(nullptr);
    irr::IrrlichtDevice* device = application->GetDevice();
    device->getLogger()->log("Could not find EKEY_CODE, using orig. X11 keycode instead", "16", irr::ELL_INFORMATION);
    device->postEventFromUser(KeyEvent(irr::KEY_SHIFT, L'\u00e8', true));
    device->postEventFromUser(KeyEvent(irr::KEY_SHIFT, 0, true));
    EXPECT_THAT(scene->keys, ElementsAre(0, 16));
}

// An X error the game reads past is a whole line at once: what is printed next without the log
// (the sound engine's device list) starts a line of its own on the console.
TEST_F(ApplicationDeviceTest, AnIgnoredXErrorEndsItsLine) {
    Platform::SetConsoleEnabled(true, false);
    ::testing::internal::CaptureStdout();
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XMapWindow(other, 1);  // no client's window: BadWindow
    XSync(other, False);
    XCloseDisplay(other);
    std::fputs("Devices available:\n", stdout);
    std::fflush(stdout);
    const std::string console = ::testing::internal::GetCapturedStdout();
    Platform::SetConsoleEnabled(false);
    EXPECT_THAT(console, ::testing::HasSubstr(" (request 8.0), ignored\nDevices available:\n"));
}

TEST_F(ApplicationDeviceTest, LayersAreDrawnFromTheBottomUpAndTheFadeOverThem) {
    irr::video::IVideoDriver* driver = application->GetVideoDriver();
    Place(*application, EApplicationSceneLayer::CURSOR, "cursor")->draw = [&] {
        DrawGameQuad(driver, 150, 150, 250, 250, kBlue);
    };
    Place(*application, EApplicationSceneLayer::UI, "hud")->draw = [&] {
        DrawGameQuad(driver, 100, 100, 200, 200, kGreen);
    };
    Place(*application, EApplicationSceneLayer::SCENE, "scene")->draw = [&] {
        DrawGameQuad(driver, 0, 0, 1024, 768, kRed);
    };
    application->SetFadeLevel(0);
    RenderWithShot();
    EXPECT_THAT(calls, ElementsAre("scene render", "hud render", "cursor render"));
    // Game coordinates land on the same window pixels.
    EXPECT_PIXEL(0, 0, 255, 0, 0);
    EXPECT_PIXEL(1023, 767, 255, 0, 0);
    EXPECT_PIXEL(99, 99, 255, 0, 0);
    EXPECT_PIXEL(100, 100, 0, 255, 0);
    EXPECT_PIXEL(149, 149, 0, 255, 0);
    EXPECT_PIXEL(150, 150, 0, 0, 255);
    EXPECT_PIXEL(249, 249, 0, 0, 255);
    EXPECT_PIXEL(250, 250, 255, 0, 0);

    application->SetFadeLevel(0.5f);
    RenderWithShot();
    EXPECT_PIXEL(10, 10, 128, 0, 0);
    EXPECT_PIXEL(200, 200, 0, 0, 128);
}

TEST_F(ApplicationDeviceTest, InitSetsTheParticleStepRules) {
    auto model = std::make_shared<SPK::Model>(0, 0, 0, 0);
    model->SetImmortal(true);
    auto group = std::make_shared<SPK::Group>(model, 1);
    auto emitter = std::make_shared<SPK::StraightEmitter>(SPK::Vector3D(0, 0, 0));
    emitter->SetFlow(1.0f);
    emitter->SetTank(1);
    group->AddEmitter(emitter);
    group->Update(1.0f);  // emits the one particle
    SPK::IRR::IRRSystem system;
    system.AddGroup(group);
    system.Update(4.0f);
    EXPECT_NEAR(group->GetParticle(0).age, 0.15f, 1e-5f);
}

TEST_F(ApplicationDeviceTest, WindowedFrameIsDrawnWhileMinimised) {
    application->RunPass({}, 1000);
    application->RunPass({true, false, false, true}, 1100);
    Place(*application, EApplicationSceneLayer::SCENE, "scene");
    application->RunPass({true, false, false, true}, 1200);
    EXPECT_THAT(calls, ElementsAre("scene render"));
}

// The new process starts first: when it cannot, the device keeps running and drawing.
TEST_F(ApplicationDeviceTest, DisplayModeSwitchThatCannotStartKeepsTheDevice) {
    application->SetRestartStarter([](const std::vector<std::string>&, std::string&) { return false; });
    application->RestartForFullscreen();
    EXPECT_TRUE(application->GetDevice()->run());
    Place(*application, EApplicationSceneLayer::SCENE, "scene");
    application->RunPass({}, 1000);
    EXPECT_THAT(calls, ElementsAre("scene update 166", "scene render"));
}

TEST_F(ApplicationDeviceTest, BaseFolderOpensTheDataScriptsAndStartupFonts) {
    if (!RunsInThisProcess()) return;  // the game starts and finalises the interpreter
    const std::string base = home.File("game");
    MakeGameFolder(base);
    OpenGame(base);

    EXPECT_NE(application->GetResourcePack(), nullptr);
    EXPECT_NE(application->GetSavedGame(), nullptr);
    for (const char* id : {"serif_28_euro", "arial_16", "campanile36_en", "script", "franklin36_euro", "arial20_en",
                           "campanile50_en", "campanile32_en", "morris_36", "campanile26_en", "morris_32"})
        EXPECT_NE(CFontManager::FindFont(id), nullptr) << id;
    const std::vector<LogEntry> log = Log();
    EXPECT_TRUE(Logged({false, "Set base directory: " + base}));
    EXPECT_TRUE(Logged({false, "pystartup ready: test game"}));
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const LogEntry& entry) { return entry.error; }))
        << ::testing::PrintToString(log);

    // The fonts go early in the teardown, while the device still exists.
    application.reset();
    EXPECT_EQ(CFontManager::FindFont("arial_16"), nullptr);
}

TEST_F(ApplicationDeviceTest, SoundStartsWithTheWindowReadsTheGamesMusicAndTheUpdateDeliversItsStopEvents) {
    if (!RunsInThisProcess()) return;  // the game starts and finalises the interpreter
    EXPECT_TRUE(CSoundEngine::IsSoundEnabled());
    CSoundEngine& sound = OpenGameWithSilentTrack();
    EXPECT_NE(sound.GetCatalogue().Find(kMusicGroup, "silent"), nullptr);
    // A track of no length ends at once, but its stop event comes only from an update.
    MusicEvent("silent");
    ASSERT_TRUE(sound.GetMusic());
    EXPECT_TRUE(WaitFor([&] {
        application->Update(16);
        return !sound.GetMusic();
    }, std::chrono::seconds(5)));
}

// The time slice between long loading steps advances the sound as the frame's update does.
TEST_F(ApplicationDeviceTest, SoundTimeSliceDeliversStopEvents) {
    if (!RunsInThisProcess()) return;  // the game starts and finalises the interpreter
    CSoundEngine& sound = OpenGameWithSilentTrack();
    MusicEvent("silent");
    ASSERT_TRUE(sound.GetMusic());
    EXPECT_TRUE(WaitFor([&] {
        application->UpdateSound();
        return !sound.GetMusic();
    }, std::chrono::seconds(5)));
    EXPECT_EQ(application->GetTime(), 0u);  // no frame was updated
}

// The frame tells the widgets when the mouse comes onto them and leaves them: an entered
// widget must be opaque, and while a dialog game scene is shown only its own widgets hear
// of the mouse. A scene change forgets the hover, so a widget made under the resting
// pointer is entered anew.
TEST_F(ApplicationDeviceTest, FrameSendsEnterAndLeaveToTheWidgetsUnderTheMouse) {
    if (!RunsInThisProcess()) return;  // the game starts and finalises the interpreter
    const std::string base = home.File("game");
    MakeGameFolder(base);
    WriteScene("hover", "5c000000-0000-0000-0000-0000000000d1",
               HoverWidget(1, "lamp", "100", "255;255;255;255") + HoverWidget(2, "ghost", "300", "255;255;255;0"));
    WriteScene("dialog", "5c000000-0000-0000-0000-0000000000d2", HoverWidget(3, "ok", "600", "255;255;255;255"));
    PackGameData(base);
    OpenGame(base);
    const auto heard = [&] {
        std::vector<size_t> counts;
        for (const char* text : {"enter lamp", "leave lamp", "enter ghost", "leave ghost", "enter ok", "leave ok"})
            counts.push_back(CountLogged(text));
        return counts;
    };

    Show(EApplicationSceneLayer::SCENE, "misc/hover");
    FrameAt(150, 150);
    FrameAt(160, 150);  // the same widget: nothing new
    EXPECT_THAT(heard(), ElementsAre(1, 0, 0, 0, 0, 0));
    FrameAt(350, 150);  // the ghost is see-through: left the lamp, entered nothing
    EXPECT_THAT(heard(), ElementsAre(1, 1, 0, 0, 0, 0));
    FrameAt(150, 150);
    EXPECT_THAT(heard(), ElementsAre(2, 1, 0, 1, 0, 0));

    Show(EApplicationSceneLayer::SCENE, "misc/hover");  // made again under the pointer
    application->Draw();
    EXPECT_THAT(heard(), ElementsAre(3, 1, 0, 1, 0, 0));

    Show(EApplicationSceneLayer::DIALOG, "misc/dialog");
    FrameAt(150, 150);
    FrameAt(650, 150);
    FrameAt(150, 150);
    EXPECT_THAT(heard(), ElementsAre(3, 1, 0, 1, 1, 1));
}

// The HUD here has no "tooltip" widget, so each time the frame takes the tooltip away the
// HUD logs that it has none.
TEST_F(ApplicationDeviceTest, PointerLeavingTheTooltipsOwnerTakesTheTooltipAway) {
    if (!RunsInThisProcess()) return;  // the game starts and finalises the interpreter
    const std::string base = home.File("game");
    MakeGameFolder(base);
    WriteScene("hover", "5c000000-0000-0000-0000-0000000000d1",
               HoverWidget(1, "lamp", "100", "255;255;255;255") + HoverWidget(2, "vase", "300", "255;255;255;255"));
    WriteScene("hud", "5c000000-0000-0000-0000-0000000000d3", "", " scenetype=\"interface\"");
    PackGameData(base);
    OpenGame(base);
    Show(EApplicationSceneLayer::UI, "misc/hud");
    Show(EApplicationSceneLayer::SCENE, "misc/hover");
    auto* scene = dynamic_cast<CBaseScene*>(application->GetScene(int32_t(EApplicationSceneLayer::SCENE)));
    ASSERT_NE(scene, nullptr);
    const CWidget* lamp = scene->FindWidgetByName("lamp");
    ASSERT_NE(lamp, nullptr);
    const auto takenAway = [&] { return CountLogged("HideTooltip: widget \"tooltip\" not found"); };

    FrameAt(150, 150);
    application->SetTooltipOwner(*lamp);
    FrameAt(350, 150);  // left the owner
    EXPECT_EQ(takenAway(), 1u);
    FrameAt(150, 150);
    FrameAt(350, 150);  // the lamp owns the tooltip no longer
    EXPECT_EQ(takenAway(), 1u);

    application->SetTooltipOwner(*lamp);
    FrameAt(360, 150);  // the pointer on another widget all along
    EXPECT_EQ(takenAway(), 1u);
}
