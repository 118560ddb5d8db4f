/*
 * Runs the pair search on top of the record scene. A click on a widget named by a record goes
 * through the selection step, which holds the chosen widgets in two weak pointers and passes a
 * matching pair to the base as a find. Both pointers are emptied after a find, so the next pair
 * starts from nothing selected. Clicks and presses that are not used drop the selection and stop
 * its blink.
 */
#include "game/scenes/PairHiddenScene.h"

#include "core/Random.h"
#include "scenery/animator/EnvelopeAnimator.h"
#include "sound/SoundFunctions.h"

namespace VE {

using irr::core::vector2df;

CPairHiddenStorage* CPairHiddenScene::Storage() const {
    CGameDatabase* database = GetDatabase();
    return database ? &database->pairHiddens : nullptr;
}

bool CPairHiddenScene::FindPairRecord(const GuidT<GUID_WIDGET>& widget, Generated::MPairHidden& record) {
    if (widget.IsNull()) return false;
    if (CPairHiddenStorage::TGroup* group = Group())
        for (const auto& [key, pair] : *group)
            if (pair.first == widget || pair.second == widget) {
                record = pair;
                return true;
            }
    return false;
}

void CPairHiddenScene::SetBlink(IWidget* widget, bool on) {
    if (!widget) return;
    // The looped blink can be cut off at any alpha between 0 and 1, so full opacity has to be set
    // again by hand.
    if (!on) {
        widget->ClearAnimators();
        widget->SetAlphaF(1.0f);
        return;
    }
    auto blink = std::make_shared<CEnvelopeAnimator>();
    blink->_name = "blink";
    blink->animatorfield = EAnimatorField::Alpha;
    blink->envelope = Generated::EnvelopeType::Sin;
    blink->a_start = 0.0f;
    blink->a_end = 1.0f;
    blink->p_start = 0.0f;
    blink->p_end = 1.0f;
    blink->start = 0;
    blink->duration = kBlinkPeriod;
    blink->SetLoop(true);
    widget->AddAnimator(blink);
}

void CPairHiddenScene::ClearSelection() {
    for (std::weak_ptr<IWidget>* selected : {&m_firstSelected, &m_secondSelected}) {
        if (const std::shared_ptr<IWidget> widget = selected->lock()) {
            widget->ClearAnimators();
            widget->SetAlphaF(1.0f);
        }
        selected->reset();
    }
}

bool CPairHiddenScene::SelectPairWidget(IWidget* widget) {
    const std::shared_ptr<IWidget> first = m_firstSelected.lock();
    if (!first) {
        m_firstSelected = widget->shared_from_this();
        SetBlink(widget, true);
        return true;
    }
    // The second pointer is set just before OnPairCompleted, which empties it, so a click arriving
    // from inside that call is refused.
    if (!m_secondSelected.expired()) return false;
    // Another click on the selected widget counts as used; returning false here would make
    // OnWidgetClick end the selection.
    if (first.get() == widget) return true;
    // With records (A, B) and (C, D) and A selected, B completes the pair, while C gives false and
    // the caller clears A.
    Generated::MPairHidden record;
    if (!FindPairRecord(first->uid, record) || (widget->uid != record.first && widget->uid != record.second))
        return false;
    m_secondSelected = widget->shared_from_this();
    SetBlink(widget, true);
    OnPairCompleted();
    return true;
}

void CPairHiddenScene::OnPairCompleted() {
    Generated::MPairHidden record;
    if (const std::shared_ptr<IWidget> first = m_firstSelected.lock())
        if (FindPairRecord(first->uid, record)) RecordPlayerFind(GuidToString(record.uid));
    // The pointers are emptied last because the first one identifies the record. If its widget is
    // already destroyed, nothing is recorded but the selection still ends.
    m_firstSelected.reset();
    m_secondSelected.reset();
}

void CPairHiddenScene::MarkWidgetFound(const std::shared_ptr<IWidget>& widget, bool animate) {
    if (widget) {
        widget->ClearAnimators();
        widget->SetAlphaF(1.0f);
    }
    CRecordHiddenScene::MarkWidgetFound(widget, animate);
}

bool CPairHiddenScene::OnWidgetClick(IWidget* widget) {
    Generated::MPairHidden record;
    if (widget && FindPairRecord(widget->uid, record) && SelectPairWidget(widget)) {
        SoundEvent("find_clue");
        if (IsAllFound()) GetScheduler().Schedule(kCompletionDelay, [this] { CompleteScene(); });
        return true;
    }
    ClearSelection();
    return CRecordHiddenScene::OnWidgetClick(widget);
}

bool CPairHiddenScene::LMouseDown(const vector2df& position) {
    const bool handled = CRecordHiddenScene::LMouseDown(position);
    if (!handled) ClearSelection();
    return handled;
}

void CPairHiddenScene::FindHint(vector2df& point, vector2df& second) {
    CPairHiddenStorage::TGroup* group = Group();
    if (!group) return;
    std::vector<vector2df> firsts, seconds;
    for (const auto& [key, record] : *group) {
        if (IsFound(key)) continue;
        const std::shared_ptr<IWidget> a = record.first.IsNull() ? nullptr : FindWidget(record.first);
        const std::shared_ptr<IWidget> b = record.second.IsNull() ? nullptr : FindWidget(record.second);
        // Both widgets must be present, which keeps the two lists in step so that one index serves
        // both.
        if (!a || !b) continue;
        firsts.push_back(a->GetCenter());
        seconds.push_back(b->GetCenter());
    }
    if (firsts.empty()) return;
    // The return above keeps the divisor from being zero. With 3 open pairs, a random 7 gives 7 %
    // 3 = 1, the second pair.
    const size_t pick = RandomUInt32() % firsts.size();
    point = firsts[pick];
    second = seconds[pick];
}

}  // namespace VE
