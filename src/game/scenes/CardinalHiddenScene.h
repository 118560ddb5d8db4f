#pragma once
// The single-widget hidden-object scene: each record names one widget; a click on it finds
// the record and the widget flies to the HUD's inventory bar. No misclicks are counted.

#include "data/SceneGroupedStorages.h"
#include "game/scenes/RecordHiddenScene.h"

#include <string>
#include <vector>

namespace VE {

class CCardinalHiddenScene : public CRecordHiddenScene<CCardinalHiddenStorage, GUID_CARDINAL_HIDDEN> {
public:
    using CRecordHiddenScene::CRecordHiddenScene;

    // A record widget is found ("find_clue"; completion 1000 ms later once all are found);
    // other clicks go to the base.
    bool OnWidgetClick(IWidget* widget) override;
    // The centre of a random widget not found yet; unchanged when none. The second point is
    // never set.
    void FindHint(irr::core::vector2df& point, irr::core::vector2df& second) override;

    // The first record, in key order, naming the widget.
    bool FindCardinalRecord(const GuidT<GUID_WIDGET>& widget, Generated::MCardinalHidden& record);

protected:
    CCardinalHiddenStorage* Storage() const override;
    std::vector<GuidT<GUID_WIDGET>> RecordWidgets(const Generated::MCardinalHidden& record) const override {
        return {record.widget};
    }
    const char* CounterKey() const override { return "CARDINAL_HO_MSG"; }
    // The scene's own text of the key follows the HUD's.
    const std::string* OwnCounterText() const override;
    bool RecordingNeedsScene() const override { return false; }
};

}  // namespace VE
