#pragma once
// The pair hidden-object scene: each record names two widgets that belong together. A click
// on one selects it (it blinks), a click on its partner finds the pair, and both fly to the
// HUD's inventory bar. A click elsewhere, on another pair's widget or a press nothing takes
// ends the selection. No misclicks are counted.

#include "data/SceneGroupedStorages.h"
#include "game/scenes/RecordHiddenScene.h"

#include <memory>
#include <string>
#include <vector>

namespace VE {

class CPairHiddenScene : public CRecordHiddenScene<CPairHiddenStorage, GUID_PAIR_HIDDEN> {
public:
    static constexpr uint64_t kBlinkPeriod = 1000;

    using CRecordHiddenScene::CRecordHiddenScene;

    // A press nothing took ends the selection.
    bool LMouseDown(const irr::core::vector2df& position) override;
    // A click the selection uses sounds "find_clue" (completion 1000 ms later once all pairs
    // are found); other clicks end the selection and go to the base.
    bool OnWidgetClick(IWidget* widget) override;
    // The centres of both widgets of a random pair not found yet; unchanged when none.
    void FindHint(irr::core::vector2df& point, irr::core::vector2df& second) override;
    // A blink is ended before the widget is marked.
    void MarkWidgetFound(const std::shared_ptr<IWidget>& widget, bool animate) override;

    // Records the pair of the first selected widget as found and ends the selection.
    virtual void OnPairCompleted();

    // The first record, in key order, naming the widget as first or second.
    bool FindPairRecord(const GuidT<GUID_WIDGET>& widget, Generated::MPairHidden& record);
    // The selection step: true when the click was used.
    bool SelectPairWidget(IWidget* widget);
    static void SetBlink(IWidget* widget, bool on);
    void ClearSelection();

    IWidget* GetFirstSelected() const { return m_firstSelected.lock().get(); }

protected:
    CPairHiddenStorage* Storage() const override;
    std::vector<GuidT<GUID_WIDGET>> RecordWidgets(const Generated::MPairHidden& record) const override {
        return {record.first, record.second};
    }
    const char* CounterKey() const override { return "PAIR_HO_MSG"; }
    bool RecordingNeedsScene() const override { return true; }

private:
    // Held weakly: a script may destroy a selected widget.
    std::weak_ptr<IWidget> m_firstSelected;
    std::weak_ptr<IWidget> m_secondSelected;
};

}  // namespace VE
