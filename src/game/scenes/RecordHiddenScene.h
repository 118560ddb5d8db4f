#pragma once
// The record hidden-object scenes: scenes without the object list and without a hidden-object
// game, whose records name the widgets to find (pairs of widgets, or single widgets). Both
// kinds keep the records found as a list of record GUIDs (in the saved game as the scene
// string "completed_hiddens", GUID texts joined by ";", as soon as it changes), show how many
// are left in the HUD's "pair_ho_msg" text, fly each found widget to the HUD's inventory bar
// and tell the quest state when every record is found.
//
// CBaseHiddenScene holds what does not depend on the record kind (the flight, the counter
// widget, completion); CRecordHiddenScene the found list and the record machinery shared by
// both kinds, over the kind's record storage of the game database.
//
// Ownership: as the scene base; the records belong to the game database, the found list to
// the scene (and, saved, to the player's saved game). Main thread only.

#include "core/AbstractMethodCall.h"
#include "interfaces/Services.h"
#include "data/GameDatabase.h"
#include "interfaces/ISavedGame.h"
#include "game/scenes/CompletionReport.h"
#include "game/scenes/PreviousHiddenScene.h"
#include "scenery/BaseGameScene.h"
#include "scene_interfaces/IWidget.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace VE {

class CTextWidget;

class CBaseHiddenScene : public CBaseGameScene {
public:
    static constexpr uint64_t kFlightTime = 1000;
    static constexpr uint64_t kCounterDelay = 1000;
    static constexpr uint64_t kCompletionDelay = 1000;
    static constexpr const char* kFoundKey = "completed_hiddens";
    static constexpr const char* kCounterName = "pair_ho_msg";
    static constexpr const char* kCounterFont = "campanile32_en";
    static constexpr const char* kBarName = "Inventory";

    using CBaseGameScene::CBaseGameScene;

    // Animated: drawn after the HUD, flown to the inventory bar and hidden when it arrives;
    // else hidden at once. Unclickable either way. Nothing for a null widget.
    virtual void MarkWidgetFound(const std::shared_ptr<IWidget>& widget, bool animate);
    virtual bool IsAllFound() { throw XAbstractMethodCall(); }
    virtual void UpdateCounterMessage() { throw XAbstractMethodCall(); }
    // Adds a record (by its GUID text) to the found list and marks its widgets found.
    virtual void RecordFound(const std::string& /*record*/, bool /*animate*/) {}
    // The records stored as found for the scene (this one, or the previous one when carried
    // over), recorded without flights; texts that are no GUID are skipped. A scene of no record
    // kind has none to restore.
    virtual void RestoreFoundRecords(const GuidT<GUID_SCENE>& /*scene*/) {}

    // A new visit; a scene already found complete is reported completed, then the game-scene
    // load.
    void OnSceneLoad() override;
    void FindHint(irr::core::vector2df& /*point*/, irr::core::vector2df& /*second*/) override {
        throw XAbstractMethodCall();
    }

    // Tells the quest state that the scene is completed, once a visit.
    void CompleteScene();
    static void SetWidgetVisible(IWidget* widget, bool visible);
    // The widget of the GUID in this scene made clickable with its pivot in the middle. An
    // absent widget is the author's mistake, told once for the run with the record's file and
    // GUID: the record can then only be skipped.
    void EnableRecordWidget(const GuidT<GUID_WIDGET>& uid, const char* fileName, const std::string& record);
    // The HUD's text "pair_ho_msg"; none without the HUD or the text.
    static CTextWidget* GetCounterWidget();
    static void SetCounterVisible(bool visible);

protected:
    // The game scene on the SCENE layer, in whose widgets found records are marked: this
    // scene in play, the loading scene when a previous scene's records are carried over.
    static CBaseGameScene* LayerGameScene();
    // The counter's text: the HUD's own text of the key with every "$(HCNT)" replaced by the
    // number left; the counter is hidden when nothing is left.
    void ShowCounter(const std::string& key, const std::string* ownText, int32_t total, int32_t found);

private:
    void FlyToBar(IWidget& widget);

    CCompletionReport m_completion;
};

// The found list and the record machinery over the kind's storage (TStorage: grouped by
// scene GUID, keyed by the record GUID). The kind says which storage is its own, which widgets a
// record names, its counter key and whether recording needs a scene on the SCENE layer.
template <class TStorage, class TTag>
class CRecordHiddenScene : public CBaseHiddenScene {
public:
    using TRecordGuid = GuidT<TTag>;
    using TRecord = typename TStorage::TGroup::TMap::mapped_type;

    using CBaseHiddenScene::CBaseHiddenScene;

    // The group loaded, the previous scene's finds carried over, this scene's restored, the
    // counter shown, the record widgets made clickable, then the base load.
    void OnSceneLoad() override {
        // A file without records still makes the (empty) group: nothing is left to find.
        if (TStorage* storage = Storage())
            if (storage->LoadGroup(uid)) storage->GetGroup(uid, true, false);
        ApplyPreviousHOScene(prev_ho_scene_uid);
        RestoreFoundRecords(uid);
        SetCounterVisible(true);
        UpdateCounterMessage();
        if (typename TStorage::TGroup* group = Group())
            for (const auto& [key, record] : *group)
                for (const GuidT<GUID_WIDGET>& widget : RecordWidgets(record))
                    EnableRecordWidget(widget, TStorage::kFileName, GuidToString(key));
        CBaseHiddenScene::OnSceneLoad();
    }
    // The counter hidden, then the base unload. The found list is in the saved game already:
    // stored again here, it would give the visit to a player who took over meanwhile.
    void OnSceneUnLoad() override {
        SetCounterVisible(false);
        CBaseHiddenScene::OnSceneUnLoad();
    }
    // Every record found without flights and kept in the saved game, and the scene completed
    // at once; the script's skip handler is not called.
    void PlayerClickSkip() override {
        typename TStorage::TGroup* group = Group();
        if (!group) return;
        m_found.clear();
        for (const auto& [key, record] : *group) RecordFound(GuidToString(key), false);
        StoreFoundRecords();
        if (IsAllFound()) {
            UpdateCounterMessage();
            CompleteScene();
        }
    }
    bool IsAllFound() override {
        typename TStorage::TGroup* group = Group();
        if (!group) return false;
        return std::all_of(group->begin(), group->end(), [this](const auto& entry) { return IsFound(entry.first); });
    }
    void UpdateCounterMessage() override {
        if (typename TStorage::TGroup* group = Group())
            ShowCounter(CounterKey(), OwnCounterText(), group->Count(), int32_t(m_found.size()));
    }
    void RecordFound(const std::string& text, bool animate) override {
        CBaseGameScene* scene = LayerGameScene();
        if (!scene && RecordingNeedsScene()) return;
        const TRecordGuid record = StringToGuid<TTag>(text);
        TRecord found;
        if (TStorage* storage = Storage()) storage->TryGet(uid, record, found);
        m_found.push_back(record);
        if (scene)
            for (const GuidT<GUID_WIDGET>& widget : RecordWidgets(found))
                MarkWidgetFound(widget.IsNull() ? nullptr : scene->FindWidget(widget), animate);
        GetScheduler().Schedule(kCounterDelay, [this] { UpdateCounterMessage(); });
    }

    void RestoreFoundRecords(const GuidT<GUID_SCENE>& scene) override {
        const ISavedGame* saved = GetSavedGame();
        const std::string stored = saved ? saved->GetString(scene, kFoundKey) : std::string();
        size_t begin = 0;
        while (begin <= stored.size()) {
            size_t end = stored.find(';', begin);
            if (end == std::string::npos) end = stored.size();
            const TRecordGuid record = StringToGuid<TTag>(stored.substr(begin, end - begin));
            if (!record.IsNull()) RecordFound(GuidToString(record), false);
            begin = end + 1;
        }
    }
    // A find of the player's: recorded with its flight and kept in the saved game at once, so
    // that every save from now on holds it, however the game ends.
    void RecordPlayerFind(const std::string& record) {
        RecordFound(record, true);
        StoreFoundRecords();
    }
    void StoreFoundRecords() {
        std::string text;
        for (const TRecordGuid& record : m_found) text += (text.empty() ? "" : ";") + GuidToString(record);
        SetString(kFoundKey, text);
    }
    bool IsFound(const TRecordGuid& record) const {
        return std::find(m_found.begin(), m_found.end(), record) != m_found.end();
    }
    const std::vector<TRecordGuid>& GetFoundRecords() const { return m_found; }

protected:
    // This scene's records; none when the group was never loaded.
    typename TStorage::TGroup* Group() {
        TStorage* storage = Storage();
        return storage ? storage->GetGroup(uid, false, false) : nullptr;
    }
    // The kind's storage of the game database; none before the database exists.
    virtual TStorage* Storage() const = 0;
    virtual std::vector<GuidT<GUID_WIDGET>> RecordWidgets(const TRecord& record) const = 0;
    virtual const char* CounterKey() const = 0;
    // The scene's own text appended to the HUD's counter text; none here.
    virtual const std::string* OwnCounterText() const { return nullptr; }
    virtual bool RecordingNeedsScene() const = 0;

private:
    std::vector<TRecordGuid> m_found;
};

}  // namespace VE
