/*
 * Runs the object-list game of the hidden scene on the SCENE layer. Setup loads the object
 * templates, draws the objects in play for a scene without saved state and counts them by name;
 * ApplyObjectStates brings the widgets in line with the saved states; clicks and key drops change
 * a state and then refresh the list. Progress lives in the accessible and found flags of the saved
 * game's states, while the templates describe the objects. Object scripts may change the player,
 * so code that goes on after one asks GoesOnIn() with the game it noted before.
 */
#include "game/scenes/HiddenObjectGame.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/Services.h"
#include "core/AuthorNotices.h"
#include "core/Random.h"
#include "data/GameDatabase.h"
#include "game/scenes/HiddenScene.h"
#include "game/scenes/PocketScene.h"
#include "game/progress/SavedGame.h"
#include "platform/AsciiCase.h"
#include "scenery/CursorNames.h"
#include "scene_interfaces/IWidget.h"
#include "scenery/animator/BuiltinParticleAnimator.h"
#include "script/ScriptError.h"

#include <algorithm>

namespace VE::Internal {

using Generated::Type;
using Layer = EApplicationSceneLayer;

namespace {

constexpr uint64_t kRestoredListDelay = 1200;
constexpr uint64_t kPocketListDelay = 200;

// Without a saved game the difficulty counts as normal.
bool NormalDifficulty() {
    const ISavedGame* game = GetSavedGame();
    return !game || game->GetDifficulty() == EDifficulty::NORMAL;
}


// The widget of the uid in the scene's tree; none for a null uid or a widget it lacks.
IWidget* WidgetOf(const IScene* scene, const GuidT<GUID_WIDGET>& uid) {
    if (!scene || uid.IsNull()) return nullptr;
    return scene->FindWidget(uid).get();
}

// A null scene gives an empty set, so loops over the result need no check of their own.
TPendingSet PendingOf(CHiddenScene* scene) {
    TPendingSet pending;
    if (scene) scene->CollectPendingObjects(pending);
    return pending;
}

// Scheduled work goes through the scene, so a game replaced meanwhile is never reached.
void ScheduleListRefresh(CHiddenScene& scene, uint64_t delay, uint64_t duration) {
    scene.GetScheduler().Schedule(delay, [&scene, duration] {
        if (CHiddenObjectGame* game = scene.GetHiddenObjectGame()) game->UpdateObjectList(duration);
    });
}

// A click on the widget finds the state: it is the state's object, open and not found yet.
bool IsFindable(const CHiddenObjectIngame& state, const CHiddenObjectTemplate& object, const IWidget& widget) {
    return widget.uid == object.w_uid && state.accessible && !state.found;
}

void CallObjectMethod(const CScriptMethod& method, IScene* scene, const char* context) {
    // A method that was not generated and a null scene are both passed over, so callers need not
    // test for either.
    if (!method.Exists() || !scene) return;
    GuardScriptCall(context, [&] { method.Call(scene->GetScriptObjectRef()); });
}

}  // namespace

void AddPointSparkle(IWidget* widget, bool loop) {
    if (!widget) return;
    auto sparkle = std::make_shared<CParticleAnimator_Old>("UI/GRAPHICS/particles/one_point_particle.ptc",
                                                           "one_point_particle", loop);
    if (const IScene* scene = widget->GetScene()) sparkle->scene_uid = scene->uid;
    widget->AddRenderAnimator(sparkle);
}

CHiddenScene* LayerHiddenScene() { return SceneOn<CHiddenScene>(Layer::SCENE); }

CHiddenObjectGame::CHiddenObjectGame() : m_creationTime(GetApplicationTime()) {}

// The comparison is strict: at exactly m_creationTime + kReadyDelay the game is not ready yet.
bool CHiddenObjectGame::IsReady() const { return GetApplicationTime() > m_creationTime + kReadyDelay; }

bool CHiddenObjectGame::FindTemplate(const THiddenObjectGuid& uid, TTemplatePtr& out) const {
    out.reset();
    // The scene's own template wins over the previous scene's for the same uid. An entry that is
    // present but null counts as missing and sends the search on to the other store.
    if (m_sceneTemplates.TryGet(uid, out) && out) return true;
    out.reset();
    return m_previousTemplates.TryGet(uid, out) && out;
}

void CHiddenObjectGame::DecrementEntry(const CHiddenObjectIngame& state) {
    // The entries count the scene's own states: one of the scene it continues was never
    // counted, and taking it off would strike an entry whose object is still to be found.
    CHiddenScene* scene = LayerHiddenScene();
    const std::list<CHiddenObjectIngame>* own = scene ? SavedStatesOf(scene->uid) : nullptr;
    // States are told apart by address, since the lists of two scenes may hold the same uid. The
    // caller must pass the list's own element; a copy matches nothing and leaves the counts alone.
    if (!own || std::none_of(own->begin(), own->end(), [&](const CHiddenObjectIngame& s) { return &s == &state; }))
        return;
    TTemplatePtr object;
    if (!FindTemplate(state.uid, object)) return;
    const auto it = m_entries.find(object->_name);
    // Objects of one name share an entry: with three of them open the count goes from 3 to 2. The
    // entry stays in the map when its count reaches zero.
    if (it != m_entries.end()) --it->second.count;
}

void CHiddenObjectGame::Setup() {
    CHiddenScene* scene = LayerHiddenScene();
    if (!scene) return;
    // Collected before the scene's own new states are stored below, so the draw judges by the
    // finds made until now.
    const TPendingSet pending = PendingOf(scene);
    if (!scene->prev_ho_scene_uid.IsNull()) {
        std::shared_ptr<TSceneInfoCacheItem> previous;
        CGameDatabase* database = GetDatabase();
        if (database && database->sceneList.TryGet(scene->prev_ho_scene_uid, previous) && previous)
            m_previousTemplates.Load(TPathTemplate("data/locations/" + Platform::ToLowerAscii(previous->name)));
    }
    m_sceneTemplates.Load(scene->GetPath());
    CSavedGame* saved = CurrentSavedGame();
    // The draw is made for a scene without saved state; a scene that has one keeps its earlier
    // selection. The new list must be stored before RestoreEntries, which reads it back from the
    // saved game.
    if (saved && !scene->HasSavedState()) {
        std::list<CHiddenObjectIngame> states;
        ChooseObjects(*scene, pending, states);
        saved->hiddenObjectStates[scene->uid] = std::move(states);
    }
    RestoreEntries();
}

// Complex objects and those found some other way than a plain click are always in play, at
// the back; ordinary objects fill the places left, drawn at random; objects found in the
// previous scene are not offered again.
void CHiddenObjectGame::ChooseObjects(CHiddenScene& /*scene*/, const TPendingSet& pending,
                                      std::list<CHiddenObjectIngame>& states) {
    for (const auto& [uid, object] : m_sceneTemplates) {
        if (!object || !object->complex) continue;
        // Complex objects that share a name share one entry, so the capacity grows by the objects
        // less their distinct names. With 12 places and 5 objects under 2 names it becomes 12 + 5
        // - 2 = 15: the 5 objects leave room for 10 ordinary ones, which makes 12 entries if those
        // have different names.
        ++m_capacity;
        m_complexNames.insert(object->_name);
    }
    m_capacity -= int32_t(m_complexNames.size());

    const auto foundBefore = [&](const THiddenObjectGuid& uid) {
        return std::any_of(pending.begin(), pending.end(),
                           [&](const CHiddenObjectIngame* state) { return state->uid == uid && state->found; });
    };
    for (const CHiddenObjectStorage* store : {&m_sceneTemplates, &m_previousTemplates})
        for (const auto& [uid, object] : *store) {
            if (!object || object->complex || object->type != Type::Norm || foundBefore(uid)) continue;
            const CHiddenObjectIngame state{uid, false, object->accessible};
            // A coin toss for the end of the list does the shuffling: objects 1, 2 and 3 sent
            // back, front and back end up as 2, 1, 3. What lands near the front is the first to be
            // cut below.
            if (RandomUInt32() % 2 == 1)
                states.push_back(state);
            else
                states.push_front(state);
        }
    for (const auto& [uid, object] : m_sceneTemplates)
        if (object && (object->complex || object->type != Type::Norm))
            states.push_back({uid, false, object->accessible});

    // A negative capacity is raised to zero first, as it would turn into a huge number in size_t
    // and lift the limit.
    const size_t limit = std::min<size_t>(size_t(std::max(m_capacity, 0)),
                                          size_t(m_sceneTemplates.Count() + m_previousTemplates.Count()));
    while (states.size() > limit) states.pop_front();
}

void CHiddenObjectGame::RestoreEntries() {
    CHiddenScene* scene = LayerHiddenScene();
    std::list<CHiddenObjectIngame>* states = scene ? SavedStatesOf(scene->uid) : nullptr;
    if (!states) return;
    for (const CHiddenObjectIngame& state : *states) {
        TTemplatePtr object;
        if (!FindTemplate(state.uid, object)) continue;
        TEntry& entry = m_entries[object->_name];
        // A found state is counted and taken off again, so its name and uid stay in the entry
        // without adding to what is left. Three states of one name with one found add 2 to the
        // count and three uids.
        ++entry.count;
        entry.uids.insert(state.uid);
        if (state.found) {
            --entry.count;
            continue;
        }
        // The widget the player has to use before the object itself: the lock of a pocket object,
        // the key of a closed Drag object or the lock of a closed Click object. For other states
        // it stays null and no cursor is set.
        IWidget* waiting = nullptr;
        const char* cursor = CursorName::kHand;
        if (object->type == Type::Pocket) {
            waiting = WidgetOf(scene, object->lockwidget);
            cursor = CursorName::kZoom;
        } else if (object->type == Type::Drag && !state.accessible) {
            waiting = WidgetOf(scene, object->keywidget);
            // The sparkles on a key and its lock are a help of the normal difficulty, whereas the
            // lock of a Click object below gets one at either setting.
            if (NormalDifficulty()) {
                AddPointSparkle(WidgetOf(scene, object->lockwidget), true);
                AddPointSparkle(waiting, true);
            }
        } else if (object->type == Type::Click && !state.accessible) {
            waiting = WidgetOf(scene, object->lockwidget);
            AddPointSparkle(waiting, true);
        }
        if (waiting) waiting->SetCursor(cursor);
    }
    ScheduleListRefresh(*scene, kRestoredListDelay, 1);
    BindScripts();
}

void CHiddenObjectGame::BindScripts() {
    CHiddenScene* scene = LayerHiddenScene();
    std::list<CHiddenObjectIngame>* states = scene ? SavedStatesOf(scene->uid) : nullptr;
    if (!states) return;
    const boost::python::object scriptClass = scene->GetScriptClass();
    if (scriptClass.is_none()) return;
    for (const CHiddenObjectIngame& state : *states) {
        TTemplatePtr object;
        if (!FindTemplate(state.uid, object)) continue;
        // The object's uid in the method name keeps the methods of different objects apart within
        // the one script class.
        const std::string suffix = CompactGuidText(object->uid);
        const struct {
            const char* prefix;
            // Text and method are references into the template, so Generate fills the object's own
            // members, which the later script calls use.
            const std::string& text;
            CScriptMethod& method;
        } methods[] = {{"HO_DRAG_", object->s_drag, object->dragMethod},
                       {"HO_DROP_", object->s_drop, object->dropMethod},
                       {"HO_BADDROP_", object->s_baddrop, object->badDropMethod},
                       {"HO_CLICKONCE_", object->s_clickonce, object->clickOnceMethod},
                       {"HO_AFTER_ACTIVATION_", object->s_after, object->afterActivation}};
        for (const auto& method : methods)
            if (!method.text.empty()) method.method.Generate(scriptClass, method.prefix + suffix, method.text, "**kwargs");
    }
}

// An object's script may change the player: the loop stops there, its states being the old
// game's.
void CHiddenObjectGame::ApplyObjectStates() {
    CHiddenScene* hidden = LayerHiddenScene();
    // An open close-up is the target of the widget changes, otherwise the scene itself. The states
    // come from the scene in both cases, so with a close-up open many of the widgets looked up
    // below may be null.
    CBaseScene* target = SceneOn<CPocketScene>(Layer::POCKET);
    if (!target) target = hidden;
    if (!target) return;
    const ISavedGame* game = GetSavedGame();
    for (CHiddenObjectIngame* state : PendingOf(hidden)) {
        TTemplatePtr object;
        if (!FindTemplate(state->uid, object)) continue;
        IWidget* widget = WidgetOf(target, object->w_uid);
        IWidget* key = WidgetOf(target, object->keywidget);
        IWidget* lock = WidgetOf(target, object->lockwidget);
        const bool drag = object->type == Type::Drag, click = object->type == Type::Click;
        if (drag && !state->accessible && !state->found) {
            auto rule = std::make_shared<CDragDropWidgetInfo>();
            rule->draguid = object->keywidget;
            rule->dropuid = object->lockwidget;
            // Handlers find the game when they run: the rule may outlive this game.
            const auto forGame = [object](void (CHiddenObjectGame::*handler)(const TTemplatePtr&)) {
                // The handler shares ownership of the template, so the object stays valid for a
                // rule that is still there when this game is gone.
                return [object, handler] {
                    CHiddenScene* scene = LayerHiddenScene();
                    if (CHiddenObjectGame* game = scene ? scene->GetHiddenObjectGame() : nullptr)
                        (game->*handler)(object);
                };
            };
            rule->dragHook = forGame(&CHiddenObjectGame::OnKeyDrag);
            rule->dropHook = forGame(&CHiddenObjectGame::OnKeyDrop);
            rule->badDropHook = forGame(&CHiddenObjectGame::OnKeyBadDrop);
            target->AddDragDropRule(rule);
            if (key) key->SetClickable(true);
        }
        // Done before the found check below, because a key that was used must stay hidden after
        // its object is found as well.
        if (drag && state->accessible && key) key->SetVisible(false);
        if (state->found) {
            if (widget) widget->SetVisible(false);
            continue;
        }
        // A pocket object's widget lies in its close-up, which can be checked only when open.
        if (!widget && !WidgetOf(hidden, object->w_uid)) {
            if (target == hidden && object->type != Type::Pocket)
                SayWidgetMissing(*object, *hidden, "w_uid", object->w_uid);
            else if (target != hidden && object->type == Type::Pocket && target->uid == object->pocketscene)
                SayWidgetMissing(*object, *target, "w_uid", object->w_uid);
        }
        if (target == hidden) SayKeyOrLockMissing(*object, *state, *hidden);
        if (widget) widget->SetClickable(true);
        // These objects are reached through the lock, so that is the widget that has to take the
        // click.
        if ((click && !state->accessible) || object->type == Type::Pocket) {
            if (lock) lock->SetClickable(true);
        } else if (drag && !state->accessible) {
            if (key && lock) {
                key->SetClickable(true);
                lock->SetClickable(true);
            }
        } else if ((drag || click) && state->accessible) {
            if (widget) {
                widget->SetVisible(true);
                widget->SetAlphaF(1.0f);
            }
            // Runs whenever the states are applied to an opened Drag or Click object that is not
            // found yet, and not just when it is opened, so the script has to bear being repeated.
            CallObjectMethod(object->afterActivation, hidden, "GameScene.WidgetClicked.HO.AfterActivated");
            if (!hidden || !hidden->GoesOnIn(game)) return;
        }
    }
}

void CHiddenObjectGame::SayWidgetMissing(const CHiddenObjectTemplate& object, const IScene& scene, const char* field,
                                         const GuidT<GUID_WIDGET>& uid) const {
    TTemplatePtr own;
    // Both stores may hold the uid, so the template's address decides which file the notice names.
    const bool listedHere = m_sceneTemplates.TryGet(object.uid, own) && own.get() == &object;
    const std::string& file = (listedHere ? m_sceneTemplates : m_previousTemplates).File();
    const std::string name = GuidToString(object.uid);
    SayAuthorMistakeOnce(field, file, name,
                         "Object '" + object._name + "' " + name + " " + field + " " + GuidToString(uid) +
                             " names no widget of " + scene.GetId() +
                             ": it cannot be found, and the scene completes only by the skip");
}

void CHiddenObjectGame::SayKeyOrLockMissing(const CHiddenObjectTemplate& object, const CHiddenObjectIngame& state,
                                            const IScene& scene) const {
    const bool locked = !state.accessible;
    // A closed Drag object needs both key and lock, a closed Click object its lock, and a pocket
    // object its lock even when accessible. An opened Drag object needs neither, so a missing key
    // is not reported for it.
    const bool needsKey = object.type == Type::Drag && locked;
    const bool needsLock = needsKey || (object.type == Type::Click && locked) || object.type == Type::Pocket;
    if (needsKey && !WidgetOf(&scene, object.keywidget))
        SayWidgetMissing(object, scene, "keywidget", object.keywidget);
    if (needsLock && !WidgetOf(&scene, object.lockwidget))
        SayWidgetMissing(object, scene, "lockwidget", object.lockwidget);
}

// Tries three meanings of the click on one state after another: the object itself is found, the
// lock of a closed Click object opens it, or the lock of an accessible pocket object opens its
// close-up. The first match ends the call with true; false says that the click belonged to no
// object in play.
bool CHiddenObjectGame::OnWidgetClicked(IWidget* widget) {
    CHiddenScene* hidden = LayerHiddenScene();
    if (!widget || !hidden) return false;
    const ISavedGame* game = GetSavedGame();
    const TPendingSet pending = PendingOf(hidden);
    for (CHiddenObjectIngame* state : pending) {
        TTemplatePtr object;
        if (!FindTemplate(state->uid, object)) continue;
        if (IsFindable(*state, *object, *widget)) {
            ISceneWithHO* target = SceneOn<CPocketScene>(Layer::POCKET);
            if (!target) target = hidden;
            // Every state the widget stands for is found by the one click (a scene that
            // continues another may hold both scenes' state of it): the widget goes, and a
            // state left behind could never be found.
            for (CHiddenObjectIngame* same : pending) {
                TTemplatePtr other;
                if (!FindTemplate(same->uid, other) || !IsFindable(*same, *other, *widget)) continue;
                if (other->type == Type::Pocket)
                    if (IWidget* lock = WidgetOf(hidden, other->lockwidget)) lock->SetCursor(CursorName::kArrow);
                target->HiddenObjectFound(same, pending);
            }
            // A pocket object lies in the close-up, whose widget flies as a copy in the HUD.
            if (object->type == Type::Pocket)
                hidden->FindObjectAsCopy(widget);
            else
                hidden->FindObject(widget);
            UpdateObjectList(kActionListDuration);
            return true;
        }
        if (object->type == Type::Click && widget->uid == object->lockwidget && !state->accessible && !state->found) {
            // The object is opened before its script runs but not found: that takes another click,
            // on its own widget. The lock stops taking clicks and loses the sparkle it got in
            // RestoreEntries.
            state->accessible = true;
            widget->SetClickable(false);
            widget->ClearRenderAnimators();
            CallObjectMethod(object->clickOnceMethod, hidden, "GameScene.WidgetClicked.HO.ClickOnce");
            // After a change of player the list is not refreshed, but the click still counts as
            // taken.
            if (hidden->GoesOnIn(game)) UpdateObjectList(kActionListDuration);
            return true;
        }
        if (object->type == Type::Pocket && widget->uid == object->lockwidget && state->accessible && !state->found) {
            if (IApplication* application = GetApplication())
                application->ChangeSceneByGuid(int32_t(Layer::POCKET), object->pocketscene);
            ScheduleListRefresh(*hidden, kPocketListDelay, kActionListDuration);
            return true;
        }
    }
    return false;
}

IScene* CHiddenObjectGame::HandlerScene() {
    // The innermost open close-up comes first, then the outer one, then the scene. The result may
    // be null, which CallObjectMethod accepts.
    if (CPocketScene* pocket = SceneOn<CPocketScene>(Layer::SUBPOCKET)) return pocket;
    if (CPocketScene* pocket = SceneOn<CPocketScene>(Layer::POCKET)) return pocket;
    return LayerHiddenScene();
}

void CHiddenObjectGame::OnKeyDrag(const TTemplatePtr& object) {
    CallObjectMethod(object->dragMethod, HandlerScene(), "HiddenObjectGame.Drag");
}

void CHiddenObjectGame::OnKeyDrop(const TTemplatePtr& object) {
    CHiddenScene* hidden = LayerHiddenScene();
    if (!hidden) return;
    const ISavedGame* game = GetSavedGame();
    // No break after a match, since a scene that continues another may hold two states of this
    // uid. The drop opens the object; finding it still takes a click on its own widget.
    for (CHiddenObjectIngame* state : PendingOf(hidden))
        if (state->uid == object->uid) state->accessible = true;
    IWidget* lock = WidgetOf(hidden, object->lockwidget);
    if (lock) lock->SetCursor(CursorName::kArrow);
    if (NormalDifficulty()) {
        if (lock) lock->ClearRenderAnimators();
        if (IWidget* key = WidgetOf(hidden, object->keywidget)) key->ClearRenderAnimators();
    }
    IScene* scriptScene = HandlerScene();
    // The dragged key is hidden before the drop script is called, so what the script does to its
    // visibility has the last word.
    if (auto* scene = dynamic_cast<CBaseScene*>(scriptScene))
        if (IWidget* dragged = scene->GetDraggedWidget()) dragged->SetVisible(false);
    CallObjectMethod(object->dropMethod, scriptScene, "HiddenObjectGame.Drop");
    if (hidden->GoesOnIn(game)) UpdateObjectList(kActionListDuration);
}

void CHiddenObjectGame::OnKeyBadDrop(const TTemplatePtr& object) {
    CallObjectMethod(object->badDropMethod, HandlerScene(), "HiddenObjectGame.BadDrop");
}

TTemplatePtr CHiddenObjectGame::PickHintObject() {
    const TPendingSet pending = PendingOf(LayerHiddenScene());
    const size_t unfound = size_t(std::count_if(pending.begin(), pending.end(),
                                                 [](const CHiddenObjectIngame* state) { return !state->found; }));
    // Besides ending the search, this keeps the remainder below from dividing by zero.
    if (unfound == 0) return nullptr;
    // The pick is an index among the unfound states: with 4 of them a random 10 gives 2, the third
    // one met in the loop.
    const size_t pick = RandomUInt32() % unfound;
    size_t index = 0;
    for (CHiddenObjectIngame* state : pending) {
        TTemplatePtr object;
        // The template still has the flag it was loaded with or given by an earlier hint, so the
        // state's present value is copied in for the caller to see whether the object is open. The
        // result may be null for a picked state that has no template.
        if (FindTemplate(state->uid, object)) object->accessible = state->accessible;
        if (state->found) continue;
        if (index++ == pick) return object;
    }
    return nullptr;
}

}  // namespace VE::Internal
