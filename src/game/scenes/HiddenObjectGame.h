#pragma once
// The hidden-object game of one list scene: it loads the scene's object records (and those of
// the hidden-object scene it continues), chooses the objects in play on the first visit and
// keeps their states in the saved game, prepares the widgets from the states, judges clicks,
// drags and drops, keeps one list entry per list name and picks the hint's object. Its HUD
// list (filling, striking, emptying and the list queries) is in HiddenObjectList.cpp.
//
// The game works on the scenes of the layers (the hidden scene on SCENE, a close-up on
// POCKET, the HUD on UI), as the application holds them. Ownership: the hidden scene owns its
// game; the states belong to the saved game and are changed in place, never freed here; the
// templates are shared with the drag-and-drop rules made from them. Main thread only.

#include "game/progress/HiddenObjectIngame.h"
#include "game/progress/HiddenObjectTemplate.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace VE {

class CHiddenScene;
class CTextWidget;
class CWidget;
class IScene;
class IWidget;

namespace Internal {

class CHiddenObjectGame {
public:
    static constexpr int32_t kCapacity = 12;
    static constexpr uint64_t kReadyDelay = 1000;
    static constexpr int32_t kListSize = 12;
    // How long the list's refresh after a find, a click once or a good drop takes.
    static constexpr uint64_t kActionListDuration = 500;

    // The objects of one list name in play: how many are not found yet, and which they are.
    struct TEntry {
        int32_t count = 0;
        std::set<THiddenObjectGuid> uids;
    };
    using TEntries = std::map<std::string, TEntry>;

    CHiddenObjectGame();
    virtual ~CHiddenObjectGame() = default;
    CHiddenObjectGame(const CHiddenObjectGame&) = delete;
    CHiddenObjectGame& operator=(const CHiddenObjectGame&) = delete;

    // The scene's templates first, then the previous scene's; false (out emptied) for none.
    virtual bool FindTemplate(const THiddenObjectGuid& uid, TTemplatePtr& out) const;
    virtual void DecrementEntry(const CHiddenObjectIngame& state);
    // Refreshes the twelve HUD entries; a duration of 1 shows them at full alpha at once
    // (HiddenObjectList.cpp).
    virtual void UpdateObjectList(uint64_t duration);
    // Loads the records, chooses the objects on the first visit (stored in the saved game),
    // then restores the entries. I/O.
    virtual void Setup();
    // Drag-and-drop rules, clickability and visibility from the states, on the close-up when
    // one is open, else on the hidden scene. An object still to be found whose widget, key or
    // lock is not there is told to the author (SayWidgetMissing).
    virtual void ApplyObjectStates();
    // A random object not found yet; none when all are found.
    virtual TTemplatePtr PickHintObject();
    // True when the click found an object, activated a click object or opened a close-up.
    virtual bool OnWidgetClicked(IWidget* widget);
    // The text of the first entry whose object waits for an action (HiddenObjectList.cpp).
    virtual CTextWidget* GetFirstEntryNeedingAction();
    // Clicks count for the game only after the first second.
    virtual bool IsReady() const;

    // One entry per list name from the saved states, cursors of the objects waiting for an
    // action, the list refresh scheduled, the script methods bound.
    void RestoreEntries();
    // The five script texts of every object in play as methods of the scene's script class.
    void BindScripts();
    void OnKeyDrag(const TTemplatePtr& object);
    void OnKeyDrop(const TTemplatePtr& object);
    void OnKeyBadDrop(const TTemplatePtr& object);

    // The HUD list (HiddenObjectList.cpp).
    // The marker drawn across over the duration, then the text faded to 70 %.
    void StrikeEntry(uint64_t duration, CTextWidget& text, IWidget& marker);
    void ClearObjectList();
    // The key (lock false) or lock widget of the first drag object still locked; none.
    CWidget* GetFirstLockedDragWidget(bool lock);
    int32_t GetCompletedCount();

    const TEntries& GetEntries() const { return m_entries; }
    int32_t GetCapacity() const { return m_capacity; }

private:
    void ChooseObjects(CHiddenScene& scene, const TPendingSet& pending, std::list<CHiddenObjectIngame>& states);
    // An object no click can find, since the scene it lies in (the hidden scene; a pocket
    // object's close-up) lacks the widget its field names: an error entry once a run, naming
    // the file that lists the object. Only the skip finds it, so the scene never completes by
    // play.
    void SayWidgetMissing(const CHiddenObjectTemplate& object, const IScene& scene, const char* field,
                          const GuidT<GUID_WIDGET>& uid) const;
    // The same for the widgets an object waits on in the hidden scene: a drag object's key and
    // lock until the key is carried, a click object's lock until clicked, the lock that opens a
    // pocket object's close-up.
    void SayKeyOrLockMissing(const CHiddenObjectTemplate& object, const CHiddenObjectIngame& state,
                             const IScene& scene) const;
    // The scene of a drag-and-drop handler's scripts: the close-up on SUBPOCKET or POCKET,
    // else the hidden scene.
    static IScene* HandlerScene();

    uint64_t m_creationTime;
    TEntries m_entries;
    int32_t m_capacity = kCapacity;
    std::set<std::string> m_complexNames;
    CHiddenObjectStorage m_sceneTemplates;
    CHiddenObjectStorage m_previousTemplates;
};

// The hidden scene on the SCENE layer; none.
CHiddenScene* LayerHiddenScene();
// The rare spark on the widget (none does nothing): it shows where an object waits to be
// opened or carried.
void AddPointSparkle(IWidget* widget, bool loop);

}  // namespace Internal
}  // namespace VE
