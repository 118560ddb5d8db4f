// The hidden-object game's list on the HUD: twelve text widgets "hidden_1" to "hidden_12",
// each with a strike marker "marker_" + the same number drawn over it, filled from the
// game's entries in name order.

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "game/scenes/HiddenObjectGame.h"
#include "game/scenes/HiddenScene.h"
#include "game/scenes/HudLookup.h"
#include "game/progress/SavedGame.h"
#include "scenery/TextWidget.h"
#include "game/progress/LinearEnvelope.h"

namespace VE::Internal {

using Generated::Type;

namespace {

// The font for filling an entry and for emptying it, so both go through the same text setup.
constexpr const char* kListFont = "script";
// Can be found now: dark, unshaded. Waits for something first: highlighted, shaded.
constexpr TColor_t kDark{0, 0, 0, 255};
constexpr TColor_t kHighlighted{255, 75, 0, 255};
// A marker whose X scale is at or below this counts as not drawn yet. ClearObjectList leaves
// markers at 0, and one that has begun to be drawn is past it, so a second refresh does not strike
// the same entry again.
constexpr float kStruckScale = 0.001f;

std::string EntryName(const char* prefix, int32_t position) { return prefix + std::to_string(position); }

IWidget* FindWidgetByName(IScene& scene, const std::string& name) {
    IScene::TWidgetList found;
    return scene.FindWidgetsByName(name, found) ? found.front() : nullptr;
}

// Compares uids, so a different close-up on POCKET counts as closed for this object.
bool IsPocketOpen(const CHiddenObjectTemplate& object) {
    const IScene* pocket = GetScene(EApplicationSceneLayer::POCKET);
    return pocket && pocket->uid == object.pocketscene;
}

}  // namespace

// What an entry looks like comes from two sources: the count in m_entries, and the first saved
// state whose template carries the entry's name. Entries past the twelfth have no widgets and are
// not shown.
void CHiddenObjectGame::UpdateObjectList(uint64_t duration) {
    IScene* hud = GetHudScene();
    if (!hud) return;
    const TPendingSet pending = [] {
        TPendingSet states;
        if (CHiddenScene* scene = LayerHiddenScene()) scene->CollectPendingObjects(states);
        return states;
    }();
    int32_t position = 1;
    for (const auto& [name, entry] : m_entries) {
        if (position > kListSize) break;
        CTextWidget* text = FindTextWidget(hud, EntryName("hidden_", position));
        IWidget* marker = FindWidgetByName(*hud, EntryName("marker_", position));
        if (!text || !marker) continue;
        text->SetTextAlign(CENTER);
        // Read before SetColor, whose two colours carry alpha 255, and put back after it. A struck
        // entry faded to 70 % thus keeps its fade through a later refresh, while a duration of 1
        // brings it to 255.
        const uint8_t alpha = duration == 1 ? 255 : text->GetAlpha();

        CHiddenObjectIngame* shown = nullptr;
        TTemplatePtr object;
        // The scene's own states come before those of the scene it continues, and the first match
        // decides the look for all objects of the name.
        for (CHiddenObjectIngame* state : pending)
            if (FindTemplate(state->uid, object) && object->_name == name) {
                shown = state;
                break;
            }
        ++position;
        if (!shown) continue;

        // With two of three objects found the count is still 1, so the entry is only repainted;
        // the strike waits for 0.
        if (shown->found && entry.count < 1 && marker->GetScaleX() <= kStruckScale) {
            StrikeEntry(duration, *text, *marker);
        } else {
            // A pocket object not found yet follows its close-up, not its state: dark while that
            // close-up is open. A found one and the other types follow accessible.
            const bool dark = object->type == Type::Pocket && !shown->found ? IsPocketOpen(*object) : shown->accessible;
            text->SetColor(dark ? kDark : kHighlighted);
            text->SetShade(!dark);
            text->SetAlpha(alpha);
        }
        const std::string& label = object->Label();
        // A count of 3 turns the label "Key" into "3x Key"; 1 and 0 show the label alone.
        // CHiddenScene::OnObjectFound searches these texts for the label, so it must stay whole in
        // them.
        text->SetText(entry.count > 1 ? std::to_string(entry.count) + "x " + label : label, kListFont);
    }
}

void CHiddenObjectGame::StrikeEntry(uint64_t duration, CTextWidget& text, IWidget& marker) {
    // With a duration of 500 the marker grows from 0 to 500 and the text fades from 500 to 1000,
    // so a strike takes twice the duration.
    marker.AddAnimator(LinearEnvelope(EAnimatorField::ScaleX, 0.0f, 1.0f, 0, duration));
    text.AddAnimator(LinearEnvelope(EAnimatorField::Alpha, 1.0f, 0.7f, duration, duration));
}

void CHiddenObjectGame::ClearObjectList() {
    IApplication* application = GetApplication();
    IScene* hud = GetHudScene();
    if (!application || application->GetQuitFlag() || !hud) return;
    for (int32_t position = 1; position <= kListSize; ++position) {
        if (CTextWidget* text = FindTextWidget(hud, EntryName("hidden_", position))) text->SetText("", kListFont);
        if (IWidget* marker = FindWidgetByName(*hud, EntryName("marker_", position))) {
            // Animators go first, since a strike still running would write the scale again. The 0
            // then lets UpdateObjectList strike this position anew.
            marker->ClearAnimators();
            marker->SetScaleX(0.0f);
        }
    }
}

CTextWidget* CHiddenObjectGame::GetFirstEntryNeedingAction() {
    CHiddenScene* scene = LayerHiddenScene();
    IScene* hud = GetHudScene();
    const std::list<CHiddenObjectIngame>* states = scene ? SavedStatesOf(scene->uid) : nullptr;
    if (!hud || !states) return nullptr;
    int32_t position = 1;
    // Entries are the outer loop, so the result is the first in list order, not in the order of
    // the saved states.
    for (const auto& [name, entry] : m_entries) {
        if (position > kListSize) break;
        for (const CHiddenObjectIngame& state : *states) {
            TTemplatePtr object;
            if (!FindTemplate(state.uid, object) || object->_name != name) continue;
            const bool waits = (object->type == Type::Pocket && !state.found && !IsPocketOpen(*object)) ||
                               (object->type == Type::Drag && !state.accessible);
            if (waits) return FindTextWidget(hud, EntryName("hidden_", position));
        }
        ++position;
    }
    return nullptr;
}

CWidget* CHiddenObjectGame::GetFirstLockedDragWidget(bool lock) {
    CHiddenScene* scene = LayerHiddenScene();
    const std::list<CHiddenObjectIngame>* states = scene ? SavedStatesOf(scene->uid) : nullptr;
    if (!GetHudScene() || !states) return nullptr;
    for (const CHiddenObjectIngame& state : *states) {
        TTemplatePtr object;
        if (state.found || state.accessible || !FindTemplate(state.uid, object) || object->type != Type::Drag)
            continue;
        const GuidT<GUID_WIDGET>& uid = lock ? object->lockwidget : object->keywidget;
        // The search ends at the first locked drag object: if its uid is null or no CWidget is
        // found for it, the result is null and later objects are not tried.
        return uid.IsNull() ? nullptr : dynamic_cast<CWidget*>(scene->FindWidget(uid).get());
    }
    return nullptr;
}

int32_t CHiddenObjectGame::GetCompletedCount() {
    CHiddenScene* scene = LayerHiddenScene();
    const std::list<CHiddenObjectIngame>* states = scene ? SavedStatesOf(scene->uid) : nullptr;
    if (!GetHudScene() || !states) return 0;
    int32_t completed = 0, position = 1;
    for (const auto& [name, entry] : m_entries) {
        if (position++ > kListSize) break;
        for (const CHiddenObjectIngame& state : *states) {
            TTemplatePtr object;
            // Counts objects, not entries: a name with three objects, two of them found, adds 2.
            if (state.found && FindTemplate(state.uid, object) && object->_name == name) ++completed;
        }
    }
    return completed;
}

}  // namespace VE::Internal
