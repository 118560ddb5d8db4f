/*
 * Turns a click on a widget into the find of the record that names it; a click without such a
 * record goes to the base class. Clicks and hints both walk the records that Group() returns, so
 * without a group there is neither a find nor a hint.
 */
#include "game/scenes/CardinalHiddenScene.h"

#include "core/Random.h"
#include "data/IntlString.h"
#include "sound/SoundFunctions.h"

namespace VE {

using irr::core::vector2df;

CCardinalHiddenStorage* CCardinalHiddenScene::Storage() const {
    CGameDatabase* database = GetDatabase();
    return database ? &database->cardinalHiddens : nullptr;
}

const std::string* CCardinalHiddenScene::OwnCounterText() const { return GetLocalizedString(uid, CounterKey()); }

bool CCardinalHiddenScene::FindCardinalRecord(const GuidT<GUID_WIDGET>& widget, Generated::MCardinalHidden& record) {
    if (widget.IsNull()) return false;
    if (CCardinalHiddenStorage::TGroup* group = Group())
        for (const auto& [key, single] : *group)
            if (single.widget == widget) {
                record = single;
                return true;
            }
    return false;
}

bool CCardinalHiddenScene::OnWidgetClick(IWidget* widget) {
    Generated::MCardinalHidden record;
    if (widget && FindCardinalRecord(widget->uid, record)) {
        RecordPlayerFind(GuidToString(record.uid));
        SoundEvent("find_clue");
        // Asked after the find is recorded, so that the last find can count itself.
        if (IsAllFound()) GetScheduler().Schedule(kCompletionDelay, [this] { CompleteScene(); });
        return true;
    }
    return CRecordHiddenScene::OnWidgetClick(widget);
}

void CCardinalHiddenScene::FindHint(vector2df& point, vector2df& /*second*/) {
    CCardinalHiddenStorage::TGroup* group = Group();
    if (!group) return;
    std::vector<vector2df> points;
    for (const auto& [key, record] : *group) {
        if (IsFound(key)) continue;
        // A record with a null uid, or whose widget the scene lacks, gives no point and so cannot
        // be drawn as the hint.
        if (const std::shared_ptr<IWidget> widget = record.widget.IsNull() ? nullptr : FindWidget(record.widget))
            points.push_back(widget->GetCenter());
    }
    // The test for an empty list also guards the remainder from a division by zero. With 3 points
    // a random 7 picks index 1.
    if (!points.empty()) point = points[RandomUInt32() % points.size()];
}

}  // namespace VE
