/*
 * Fills the modal boxes from the shared dialog state when they load and settles what they stand
 * for when they unload. The message, item and yes/no boxes work on the state's current content and
 * report their end with UI::OnPopupClosed(). The tutorial box has its own pair of quest slots
 * instead: loading moves the quest from the requested slot to the open one, and unloading
 * completes it from there. Missing widgets come back as null and their part of the layout is left
 * out.
 */
#include "game/scenes/DialogScenes.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "game/progress/Dialogs.h"
#include "game/progress/SavedGame.h"
#include "platform/AsciiCase.h"
#include "scenery/CursorNames.h"
#include "scenery/TextWidget.h"
#include "script/ScriptError.h"

#include <algorithm>
#include <utility>

namespace VE {

namespace {

constexpr const char* kBoxFont = "campanile36_en";
constexpr const char* kResultString = "dialog_result";

// The first widget of the name as that class; a log line when the folder lacks it.
template <class TWidget = CWidget>
TWidget* BoxWidget(CBaseScene& scene, const char* name) {
    // The cast gives null for a widget of another class as well, so that case is also logged as
    // not found. Callers must expect null; SetBoxText and CenterOnScreen accept it.
    auto* widget = dynamic_cast<TWidget*>(scene.FindWidgetByName(name));
    if (!widget) GetAppLog().BeginError() << scene.GetId() + ": box widget \"" + name + "\" not found, its layout skipped";
    return widget;
}

void SetBoxText(CTextWidget* widget, const std::string& text, const std::string& font) {
    if (!widget) return;
    widget->SetTextAlign(EAlignType::CENTER);
    widget->SetText(text, font);
}

irr::core::vector2df ScreenSize() {
    IApplication* application = GetApplication();
    const irr::core::dimension2di size = application ? application->GetScreenSize() : irr::core::dimension2di(1024, 768);
    return {float(size.Width), float(size.Height)};
}

void CenterOnScreen(CWidget* widget) {
    if (!widget) return;
    const irr::core::vector2df screen = ScreenSize();
    // On a screen 1024 wide a widget 400 wide is put at X = (1024 - 400) * 0.5 = 312. A widget
    // larger than the screen gets a negative position and sticks out equally on both sides.
    widget->SetPositionXY((screen.X - widget->GetWidth()) * 0.5f, (screen.Y - widget->GetHeight()) * 0.5f);
}

// The quest of the box's slot is completed; the slot is empty afterwards. When the box still
// acts after the quest's scripts, for the current game, the completion is a step of that game
// (`step` its reason).
void CompleteBoxQuest(GuidT<GUID_QUEST>& slot, const ISceneHost::TStepReason& step = nullptr) {
    // The slot is emptied before the quest completes, so a script run by the completion that comes
    // back here finds a null quest and stops.
    const GuidT<GUID_QUEST> quest = std::exchange(slot, {});
    if (quest.IsNull()) return;
    const auto complete = [&] {
        // The saved game is looked up when the completion runs. Without one nothing is completed,
        // yet the slot stays empty.
        if (auto* game = dynamic_cast<CSavedGame*>(GetSavedGame())) game->questState.CompleteQuest(quest);
    };
    if (step)
        RunGameStep(step, complete);
    else
        complete();
}

void CallHandler(const boost::python::object& handler, const char* context) {
    // A handler of None tests false, so a box that was given no handler calls nothing here.
    if (handler) GuardScriptCall(context, [&] { handler(); });
}

}  // namespace

std::pair<std::string, std::string> SplitItemBoxText(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return {Platform::ToUpperAscii(text), std::string()};
    // For "Key::old door:x" the first colon is at 3, the second half starts at 5 and ends before
    // the colon at 13, which gives "KEY" and "OLD DOOR"; the text from the third part on is
    // dropped. For "Key:" nothing follows the colon and the second half is empty.
    const size_t second = text.find_first_not_of(':', colon);
    const size_t end = second == std::string::npos ? std::string::npos : text.find(':', second);
    const std::string rest = second == std::string::npos ? std::string() : text.substr(second, end - second);
    return {Platform::ToUpperAscii(text.substr(0, colon)), Platform::ToUpperAscii(rest)};
}

void CMessageBoxScene::Render() {
    if (IApplication* application = GetApplication()) application->SetCursorName(CursorName::kArrow, nullptr);
    CBaseScene::Render();
}

void CMessageBoxScene::OnSceneLoad() {
    CBaseScene::OnSceneLoad();
    const UI::TDialogContent& content = UI::DialogState().current;
    auto* text = BoxWidget<CTextWidget>(*this, "text_place");
    SetBoxText(text, content.text, kBoxFont);
    CWidget* box = BoxWidget(*this, "msg_box");
    CWidget* middle = BoxWidget(*this, "middle");
    CWidget* bottom = BoxWidget(*this, "bottom");
    CWidget* image = BoxWidget(*this, "image");
    if (image) image->SetMainSprite(content.messagePicture);
    if (middle) {
        // The text must be set before this, since its height decides the frame's: a text at Y 40
        // that is 300 high gives 370, one that is 100 high would give 170 and is raised to 200.
        if (text) middle->SetHeight(std::max(200.0f, text->GetPosition().Y + text->GetTextHeight() + 30.0f));
        const irr::core::vector2df corner = middle->GetPosition();
        const float height = middle->GetHeight();
        // Placed from the stretched height, so these lines must follow SetHeight. With the corner
        // at Y 50 and a height of 370 the picture goes to Y 390, over the frame's lower edge, and
        // the bottom piece to 420, right at that edge.
        if (image) image->SetPositionXY(corner.X + middle->GetWidth() * 0.5f, corner.Y + height - 30.0f);
        if (bottom) bottom->SetPositionXY(bottom->GetPosition().X, corner.Y + height);
    }
    if (box) {
        const irr::core::vector2df screen = ScreenSize();
        // The box sits 50 above the centre: on a screen 768 high a box 300 high goes to Y 234 - 50
        // = 184.
        box->SetPositionXY((screen.X - box->GetWidth()) * 0.5f, (screen.Y - box->GetHeight()) * 0.5f - 50.0f);
    }
}

void CMessageBoxScene::OnSceneUnLoad() {
    CompleteBoxQuest(UI::DialogState().current.quest);
    UI::DialogState().current.messagePicture.reset();
    UI::OnPopupClosed();
}

void CItemMessageBoxScene::OnSceneLoad() {
    CBaseScene::OnSceneLoad();
    const UI::TDialogContent& content = UI::DialogState().current;
    if (!content.itemShadowPicture) {
        SetBoxText(BoxWidget<CTextWidget>(*this, "text_place"), content.text, kBoxFont);
        if (CWidget* image = BoxWidget(*this, "image")) image->SetMainSprite(content.itemPicture);
        CenterOnScreen(BoxWidget(*this, "main"));
        return;
    }
    const auto [first, second] = SplitItemBoxText(content.text);
    SetBoxText(BoxWidget<CTextWidget>(*this, "text_place"), first, kBoxFont);
    SetBoxText(BoxWidget<CTextWidget>(*this, "text_place2"), second, kBoxFont);
    struct TPicture {
        const char* name;
        // A reference into the dialog state, not a share of the sprite: the array must not be used
        // after the content's pictures are released.
        const std::shared_ptr<ISprite>& sprite;
        irr::core::vector2df position, size;
    };
    const TPicture pictures[] = {{"image", content.itemPicture, content.itemPicturePos, content.itemPictureSize},
                                 {"image_shadow", content.itemShadowPicture, content.shadowPos, content.shadowSize}};
    for (const TPicture& picture : pictures) {
        CWidget* widget = BoxWidget(*this, picture.name);
        // One missing picture widget does not keep the other from being laid out.
        if (!widget) continue;
        widget->SetMainSprite(picture.sprite);
        widget->SetPosition(picture.position);
        widget->SetWidth(picture.size.X);
        widget->SetHeight(picture.size.Y);
    }
}

void CItemMessageBoxScene::OnSceneUnLoad() {
    CompleteBoxQuest(UI::DialogState().current.quest);
    UI::TDialogContent& content = UI::DialogState().current;
    content.messagePicture.reset();
    content.itemPicture.reset();
    content.itemShadowPicture.reset();
    UI::OnPopupClosed();
}

void CYesNoBoxScene::OnSceneLoad() {
    SetString(kResultString, "");
    CBaseScene::OnSceneLoad();
    auto* text = BoxWidget<CTextWidget>(*this, "text_place");
    if (!text) return;
    text->SetTextAlign(EAlignType::CENTER);
    text->SetMargins(20, 20, 20, 20);
    text->SetText(UI::DialogState().current.text, UI::DialogState().yesNoFont);
    CenterOnScreen(text);
}

void CYesNoBoxScene::OnSceneUnLoad() {
    // Anything but exactly "yes" counts as no, including the empty string set at load when the box
    // closes without an answer.
    const bool yes = GetString(kResultString) == "yes";
    const UI::TDialogContent& content = UI::DialogState().current;
    // Copies: a handler may make a new request.
    const boost::python::object yesHandler = content.yesHandler, noHandler = content.noHandler;
    if (yes) {
        ISceneHost::TStepReason step;
        // With a yes handler the box still acts after the quest's scripts, so the completion runs
        // as a step of the current game. Without one the step stays empty and CompleteBoxQuest
        // completes the quest directly.
        if (yesHandler)
            step = [this] {
                return "while the yes/no box " + GetId() + " closes: its yes handler belongs to the current game";
            };
        CompleteBoxQuest(UI::DialogState().current.quest, step);
        CallHandler(yesHandler, "YesNoScene.Unload.Yes");
    } else {
        CallHandler(noHandler, "YesNoScene.Unload.No");
    }
    // After a no the quest is still in the slot; it is dropped here without being completed.
    UI::DialogState().current.quest = {};
    UI::OnPopupClosed();
}

bool CTutorialMessageBoxScene::LMouseDown(const irr::core::vector2df& /*position*/) {
    Close();
    return false;
}

void CTutorialMessageBoxScene::OnSceneLoad() {
    // Taken first: a box its own script asks for is the next one, with the quest named then.
    UI::CDialogState& state = UI::DialogState();
    state.openTutorialQuest = std::exchange(state.tutorialQuest, {});
    CBaseScene::OnSceneLoad();
}

void CTutorialMessageBoxScene::OnSceneUnLoad() {
    // The reason is given because the base unload below still runs after the quest's scripts.
    CompleteBoxQuest(UI::DialogState().openTutorialQuest, [this] {
        return "while the tutorial box " + GetId() + " closes: its unload belongs to the current game";
    });
    CBaseScene::OnSceneUnLoad();
}

void CTutorialMessageBoxScene::Close() {
    // Close does no more than destroy the layer. The quest is left to OnSceneUnLoad, so a press
    // and a replacement of the box complete it in the same place.
    if (IApplication* application = GetApplication()) application->DestroyScene(int32_t(EApplicationSceneLayer::TUTORIAL));
}

}  // namespace VE
