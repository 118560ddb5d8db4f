/*
 * Dresses a close-up in three steps run by SetupFrame: the frame pieces, the close button, the
 * script's notice. Two tables hold the pieces' offsets, and one placing routine turns them into
 * positions against the main picture or an earlier piece. The steps share m_frameAnchor, which
 * BuildFrame writes and CreateCloseButton reads, so the frame must come first. Each step tests
 * pk_amorphous for itself, since each can also be called alone.
 */
#include "PocketSceneLnfw3.h"

#include "scenery/CursorNames.h"
#include "scenery/Widget.h"
#include "script/ScriptError.h"

namespace VE {

namespace {

using irr::core::vector2df;

// What a frame piece is placed against: the main picture, or the upper or lower piece.
enum class EAnchor { Main, Up, Down };

// A piece at anchor position + (dx, dy), plus the anchor's width (widthOf) and height
// (heightOf), minus its own height (ownHeight); the upper and lower pieces anchor others.
struct TFramePiece {
    const char* name;
    const char* texture;
    EAnchor anchor;
    float dx, dy;
    bool widthOf, heightOf, ownHeight;
    bool anchorsOthers = false;
};

// Order matters: pct_frame_up has to come before the three pieces anchored to it, or they would
// find no anchor and be left out. The same holds for pct_frame_down in the lower table.
constexpr TFramePiece kUpperPieces[] = {
    {"pct_frame_left", "a192268c-67c6-4500-b107-7ab5ed4e29bf", EAnchor::Main, 0, 0, false, false, false},
    {"pct_frame_right", "8aa360ac-fa26-43cf-b70c-92b66e80d71b", EAnchor::Main, -20, 35, true, false, false},
    {"pct_frame_up", "ee029fa6-782f-4e25-817c-bf2bfeb51f2a", EAnchor::Main, -47, -25, false, false, false, true},
    {"pct_frame_bg_upper1", "630d7f4e-b7ff-4f69-beff-055a2b97878d", EAnchor::Up, 10, -30, false, false, false},
    {"pct_frame_left_up", "865a247b-04ce-415a-8722-ecc04c0ad89b", EAnchor::Up, -75, -2, false, false, false},
    {"pct_frame_right_up", "a8a3e713-2079-40b8-b1cb-4a2268adc3f7", EAnchor::Up, -13, 0, true, false, false},
};
constexpr TFramePiece kLowerPieces[] = {
    {"pct_frame_down", "c6fbbf0b-59fb-4d51-9d25-c7cf4bf9d24a", EAnchor::Main, 45, 35, false, true, true, true},
    {"pct_frame_right_down", "7e155762-d589-4606-beef-c22dbacde122", EAnchor::Down, -17, -120, true, false, false},
    {"pct_frame_left_down", "d0640b25-970e-4f0e-b12c-ed1ffa1de0c4", EAnchor::Down, -79, -122, false, false, false},
};

constexpr float kAnchorLift = 5.0f;
constexpr float kButtonLift = 12.0f;
const vector2df kBranchOffset(-175.0f, -15.0f);
constexpr float kBranchNarrowing = 20.0f;

}  // namespace

// Asked again by OnFrameSet after the frame and button are made, so the picture must still be the
// first root by then.
IWidget* CPocketSceneLnfw3::MainPicture() {
    const TWidgetList& roots = GetWidgetList();
    return roots.empty() ? nullptr : roots.front();
}

void CPocketSceneLnfw3::SetupFrame() {
    BuildFrame();
    CreateCloseButton(kCloseButtonName, kCloseButtonTexture);
    OnFrameSet();
}

void CPocketSceneLnfw3::BuildFrame() {
    if (pk_amorphous) return;
    IWidget* main = MainPicture();
    if (!main) {
        Log() << "Pocket frame left out: the pocket has no widgets";
        return;
    }
    IWidget* up = nullptr;
    IWidget* down = nullptr;
    // A piece placed against a piece left out is left out too.
    const auto place = [&](const TFramePiece& piece) {
        IWidget* anchor = piece.anchor == EAnchor::Main ? main : piece.anchor == EAnchor::Up ? up : down;
        if (!anchor) return;
        const std::shared_ptr<CWidget> widget = MakeRuntimeWidget(piece.name, piece.texture, false);
        if (!widget) return;
        // With the picture at (100, 50) and 600 x 400 in size, pct_frame_right lands at x = 100 -
        // 20 + 600 = 680, y = 50 + 35 = 85. For pct_frame_down y is 50 + 35 + 400 less its own
        // height, which puts its bottom edge at 485 whatever its texture's height.
        const float x = anchor->GetX() + piece.dx + (piece.widthOf ? anchor->GetWidth() : 0.0f);
        const float y = anchor->GetY() + piece.dy + (piece.heightOf ? anchor->GetHeight() : 0.0f) -
                  (piece.ownHeight ? widget->GetHeight() : 0.0f);
        widget->SetPositionXY(x, y);
        // ownHeight doubles as the mark of the lower piece here: an anchoring piece with it set
        // becomes Down, one without it Up.
        if (piece.anchorsOthers) (piece.ownHeight ? down : up) = widget.get();
    };
    for (const TFramePiece& piece : kUpperPieces) place(piece);
    // Taken from the picture and not from a piece, so the button keeps its place when a frame
    // texture is missing. The picture above gives (400, 445).
    m_frameAnchor.set(main->GetX() + main->GetWidth() * 0.5f, main->GetY() + main->GetHeight() - kAnchorLift);
    for (const TFramePiece& piece : kLowerPieces) place(piece);
}

void CPocketSceneLnfw3::CreateCloseButton(const std::string& name, const std::string& texture) {
    if (pk_amorphous) return;
    const std::shared_ptr<CWidget> button = MakeRuntimeWidget(name, texture, false);
    if (!button) return;
    button->SetClickable(true);
    button->SetCursor(CursorName::kHand);
    button->SetRollImage(StringToGuid<GUID_TEXTURE>(kRollOverTexture));
    // Centred on the anchor by the button's own width; its top edge lies 12 above the anchor, at
    // 433 in the example.
    button->SetPositionXY(m_frameAnchor.X - button->GetWidth() * 0.5f, m_frameAnchor.Y - kButtonLift);
    const std::shared_ptr<CWidget> branch = MakeRuntimeWidget("pct_frame_bg_branch1", kBranchTexture, false);
    if (!branch) return;
    branch->SetWidth(branch->GetWidth() - kBranchNarrowing);
    // Measured from the button's top left corner, so the button has to be positioned before this.
    branch->SetPosition(button->GetPosition() + kBranchOffset);
}

void CPocketSceneLnfw3::OnFrameSet() {
    if (pk_amorphous) return;
    IWidget* main = MainPicture();
    if (!main) return;
    BindHandler(POCKET_FRAME_SET_HANDLER, "POCKET_FRAME_SET");
    const vector2df size(main->GetWidth(), main->GetHeight());
    // The handler's lookup and the conversion of both arguments run inside the guard together with
    // the call itself.
    GuardScriptCall("PocketScene.FrameSet", [&] {
        GetHandler(POCKET_FRAME_SET_HANDLER)
            .Call(GetScriptObjectRef(), boost::python::object(main->GetPosition()), boost::python::object(size));
    });
}

}  // namespace VE
