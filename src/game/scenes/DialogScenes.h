#pragma once
// The modal boxes: scenes of their own folders whose classes lay out the folder's widgets
// with the dialog state (game/progress/Dialogs.h) when they load and act on it when they close. Their
// buttons and the closing belong to the boxes' scripts: a button sets the scene string
// "dialog_result" (the yes/no box) and destroys the layer.
//
// A box whose folder lacks a widget of its layout logs the missing name and lays out the
// rest; it closes as any box does.

#include "scenery/BaseScene.h"

#include <string>

namespace VE {

// "UI/MSGBOX" on POPUPS: the text, the message picture under it and the frame stretched to
// the text.
class CMessageBoxScene : public CBaseScene {
public:
    using CBaseScene::CBaseScene;
    bool IsMessageBox() const override { return true; }
    // The arrow cursor over the box, every frame.
    void Render() override;
    void OnSceneLoad() override;
    // Completes the box's quest and releases its picture; no "SCENE_UNLOAD".
    void OnSceneUnLoad() override;
};

// "UI/ITEM_MSG_BOX" on POPUPS: the item's picture and the text, or with a shadow picture the
// two pictures and the text in two upper-cased halves split at ":".
class CItemMessageBoxScene : public CBaseScene {
public:
    using CBaseScene::CBaseScene;
    bool IsMessageBox() const override { return true; }
    void OnSceneLoad() override;
    void OnSceneUnLoad() override;
};

// "UI/YES_NO_BOX" on POPUPS: the question centred. Closing with "dialog_result" "yes"
// completes the box's quest and runs the yes handler; else the no handler runs.
class CYesNoBoxScene : public CBaseScene {
public:
    using CBaseScene::CBaseScene;
    bool IsMessageBox() const override { return true; }
    // The answer of an earlier box is forgotten before this one's script runs.
    void OnSceneLoad() override;
    void OnSceneUnLoad() override;
};

// "UI/TUTORIAL_MSG_BOX" on TUTORIAL: looks as its folder and script make it; a left press
// closes it and goes on to the layers below. It keeps the quest named for it when it was asked
// for, and completes that one when it goes: closed, replaced by the next tutorial box, or with
// the scene under it (a change of player lets the quest go first, see UI::EndVisitBoxes).
class CTutorialMessageBoxScene : public CBaseScene {
public:
    using CBaseScene::CBaseScene;
    bool LMouseDown(const irr::core::vector2df& position) override;
    // Takes the quest named for it before its script runs.
    void OnSceneLoad() override;
    void OnSceneUnLoad() override;
    virtual void Close();
};

// The two halves of an item-box text: split at ":" (a run of them counts as one), each
// upper-cased; a text without ":" is the first half whole and an empty second.
std::pair<std::string, std::string> SplitItemBoxText(const std::string& text);

}  // namespace VE
