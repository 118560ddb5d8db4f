#pragma once
// The modal boxes' requests: one process-wide dialog state holds what the next box shows and
// what its closing does; a requester fills it, then asks for the box scene by name on the
// POPUPS layer ("UI/MSGBOX", "UI/ITEM_MSG_BOX", "UI/YES_NO_BOX") or on the TUTORIAL layer
// ("UI/TUTORIAL_MSG_BOX"). The box scenes (game/scenes/DialogScenes.h) read the state when they
// load and clean it when they close.
//
// A popup box requested while another one is open (or requested and not yet loaded) waits in
// a queue with its own content and quest, and opens when the open one closes: a second
// request never takes over the open box's quest. A request whose box the application never
// makes (its change replaced before the draw, or refused while the game ends) holds no box
// behind it: the next update after the change finds no box and the queue goes on.
//
// Main thread only. The script objects (handlers, tutorial parameters) must be released
// before the interpreter ends: ResetDialogState does it.

#include "core/Guid.h"

#include <boost/python/object.hpp>
#include <vector2d.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace VE {

class ISprite;

namespace UI {

enum TDialogResult : int32_t { NO_RESULT = 0, YES = 1, NO = 2 };

// The scene names of the boxes.
inline constexpr const char* kMessageBoxScene = "UI/MSGBOX";
inline constexpr const char* kItemMessageBoxScene = "UI/ITEM_MSG_BOX";
inline constexpr const char* kYesNoBoxScene = "UI/YES_NO_BOX";
inline constexpr const char* kTutorialBoxScene = "UI/TUTORIAL_MSG_BOX";

// What one popup box shows and what its closing completes.
struct TDialogContent {
    std::string text;
    std::shared_ptr<ISprite> messagePicture;
    std::shared_ptr<ISprite> itemPicture;
    std::shared_ptr<ISprite> itemShadowPicture;
    irr::core::vector2df itemPicturePos{0, 0}, itemPictureSize{0, 0};
    irr::core::vector2df shadowPos{0, 0}, shadowSize{0, 0};
    GuidT<GUID_QUEST> quest;
    boost::python::object yesHandler, noHandler;
};

struct CDialogState {
    // The open (or next) box's content; the box scenes read and clean it.
    TDialogContent current;
    std::string yesNoFont = "campanile50_en";
    TDialogResult result = NO_RESULT;
    // Parameters scripts hand to the tutorial box's script; none until the first read or
    // write (the first read makes an empty dictionary).
    std::optional<boost::python::object> tutorialParams;

    // A box's scene with its content.
    struct TQueued {
        std::string scene;
        TDialogContent content;
    };
    // Requests waiting for the open box to close, oldest first.
    std::deque<TQueued> queue;
    // The quest a script or quest action named while a box was open: the next request's.
    GuidT<GUID_QUEST> nextQuest;
    // The quest named for the tutorial box asked for: the one named for the next box when it was
    // asked for. The box takes it when it loads.
    GuidT<GUID_QUEST> tutorialQuest;
    // The quest the tutorial box open took: its going completes this one only, never the next
    // tutorial box's nor a popup box's. The box it replaces goes before it loads.
    GuidT<GUID_QUEST> openTutorialQuest;
    // From a popup request the application took until its box has closed, or until the
    // application carried out the layer's change without making the box.
    bool popupOpen = false;
    // Counts the popup requests: a request's watch acts only while it is the open one.
    uint64_t popupRequest = 0;
};

// The process-wide state, made at first use.
CDialogState& DialogState();
// Back to the initial state, script objects released (at the interpreter's end and in tests).
void ResetDialogState();

// ---- requests
void ShowMessageBox(const std::string& text, std::shared_ptr<ISprite> picture);
void ShowItemMessageBox(const std::string& text, std::shared_ptr<ISprite> picture, std::shared_ptr<ISprite> shadow,
                        float picX, float picY, float picW, float picH, float shadowX, float shadowY, float shadowW,
                        float shadowH);
// Both handlers become None.
void ShowYesNoBox(const std::string& text);
// The owner's "DIALOG" text, or an empty box without one.
void ShowYesNoBoxByGuid(const TGuidWords& owner);
// The quest the box closing next completes.
void SetDialogQuest(const GuidT<GUID_QUEST>& quest);
// The handlers of the yes/no box requested last.
void SetYesNoHandlers(const boost::python::object& yes, const boost::python::object& no);
// The owner's text of the key in a message box, for the quest when its text names one;
// nothing without the text.
void MessageByUid(const std::string& questText, const std::string& ownerText, const std::string& key);
// The tutorial box when the owner has a "TUTORIAL" text; nothing without it. The box's script
// shows the text. A quest named for the next box (and not yet taken by one) goes with it.
void ShowTutMsgByGuid(const std::string& ownerText);

// The tutorial parameters: an empty dictionary before any script set them.
boost::python::object GetTutorialParams();
void SetTutorialParams(const boost::python::object& params);

// ---- the popup boxes' life (called by the box scenes)
// A popup box closed (or its request came to nothing): the first queued request, if any,
// becomes the open one and its scene is requested.
void OnPopupClosed();

// When the game is replaced, the boxes of the old player's visit: every quest the state holds
// for a box (open, waiting, named for the next box, the tutorial box's asked for or open) is
// handed to `putOff` and let go; an open box holding a quest or an answer's handler (the
// tutorial box holding a quest too) is closed, and such a box asked for and not yet shown, or
// waiting, is dropped, so that nothing of the old visit is answered in the new player's game.
// Boxes that hold neither stay. The quest engine asks the boxes again (its AskPutOffBox).
void EndVisitBoxes(const std::function<void(const GuidT<GUID_QUEST>&)>& putOff);
// Whether a box holds the quest: the popup box open or asked for, one waiting, or the tutorial
// box asked for or open.
bool HoldsBoxOf(const GuidT<GUID_QUEST>& quest);

// ---- HUD requests of the dialog functions: the HUD scene on the UI layer; a log line and
// nothing without it.
void StartSkipCharging();

}  // namespace UI
}  // namespace VE
