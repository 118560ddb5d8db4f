#include "resources/InputReceiver.h"

#include "interfaces/IApplication.h"
#include "core/LogWriter.h"
#include "engine_ext/MainWindow.h"

#include <irrlicht.h>

#include <optional>

namespace VE::Internal {

namespace {

// The application event of a mouse kind; none for the middle button, the wheel and the
// multiple clicks.
std::optional<int32_t> MouseEventType(irr::EMOUSE_INPUT_EVENT kind) {
    switch (kind) {
        case irr::EMIE_LMOUSE_PRESSED_DOWN: return AppInputEvent::LEFT_DOWN;
        case irr::EMIE_RMOUSE_PRESSED_DOWN: return AppInputEvent::RIGHT_DOWN;
        case irr::EMIE_LMOUSE_LEFT_UP: return AppInputEvent::LEFT_UP;
        case irr::EMIE_RMOUSE_LEFT_UP: return AppInputEvent::RIGHT_UP;
        case irr::EMIE_MOUSE_MOVED: return AppInputEvent::MOVE;
        default: return std::nullopt;
    }
}

void OnWindowEvent(IApplication& application, int32_t value) {
    if (value == int32_t(EWindowUserEvent::Activated)) {
        FocusMainWindow();
        GetAppLog() << "Window activated";
        if (irr::video::IVideoDriver* driver = application.GetVideoDriver()) {
            const irr::core::dimension2di size = application.GetWindowSize();
            driver->OnResize(irr::core::dimension2du(irr::u32(size.Width), irr::u32(size.Height)));
        }
    } else if (value == int32_t(EWindowUserEvent::Deactivated)) {
        application.SetWindowActive(false);
        GetAppLog() << "Window deactivated";
    }
}

}  // namespace

bool CInputReceiver::OnEvent(const irr::SEvent& event) {
    IApplication* application = GetApplication();
    if (!application) return false;
    AppInputEvent input;
    switch (event.EventType) {
        case irr::EET_MOUSE_INPUT_EVENT: {
            const std::optional<int32_t> type = MouseEventType(event.MouseInput.Event);
            if (!type) break;
            input.type = *type;
            application->ScreenToGame(float(event.MouseInput.X), float(event.MouseInput.Y), input.x, input.y);
            application->HandleInput(input);
            break;
        }
        case irr::EET_KEY_INPUT_EVENT:
            if (!event.KeyInput.PressedDown) break;
            input.type = AppInputEvent::KEY;
            input.key = int32_t(event.KeyInput.Key);
            input.character = uint32_t(event.KeyInput.Char);
            application->HandleInput(input);
            break;
        case irr::EET_GUI_EVENT:
            input.type = AppInputEvent::GUI;
            application->HandleInput(input);
            break;
        case irr::EET_USER_EVENT:
            OnWindowEvent(*application, event.UserEvent.UserData1);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace VE::Internal
