#include "SceneTestSupport.h"
#include "support/QuestlessSavedGame.h"

#include "interfaces/SceneLayer.h"
#include "interfaces/ISavedGame.h"
#include "game/progress/Quest.h"
#include "game/progress/SavedGame.h"
#include "sound/kit/KitTestSupport.h"
#include "support/RowName.h"
#include "support/WaitFor.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {


// Records every handler call in the module's list "calls".
constexpr const char* kHallModule = R"(calls = []
class CASTLE_HALL:
    log = calls  # record functions see the class's namespace
    def __init__(self, layer):
        calls.append('init %d' % layer)
    def SCENE_SETUP(self):
        calls.append('setup')
    def AFTER_SCENE_SETUP(self):
        calls.append('after')
    def SCENE_UNLOAD(self):
        calls.append('unload')
    def LMOUSE_DOWN(self, position):
        return True
    def SET_SYSTEM_PARTICLE(self, name):
        calls.append('particle ' + name)
def remember(*args):
    calls.append('later %d' % len(args))
)";

// Writes the files of one hall scene but neither its module nor the start of the engine, so that a
// test can first choose which module, if any, exists.
class SceneScripts : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        WriteSceneInfo("castle/hall", kSceneUid);
        // The click script uses the name log, which resolves only because the module's class has
        // log as an attribute: the text is run with the class's namespace.
        WriteSceneFile("castle/hall", "widgets.xml",
                       "<Scene><Widget uid=\"01234567-89ab-cdef-0123-456789abcdef\" id=\"door\" "
                       "s_click=\"log.append('door')\"/></Scene>");
        // There is no s_drag attribute here, so the drag function of this rule must stay absent
        // while the other three exist.
        WriteSceneFile("castle/hall", "info_dragdrop.xml",
                       "<Scene><DragDrop draguid=\"01234567-89ab-cdef-0123-456789abcdef\" s_drop=\"pass\" "
                       "s_baddrop=\"pass\" s_cancel=\"pass\"/></Scene>");
        // Only the cancel text is given, so the rule's drop function must stay absent.
        WriteSceneFile("castle/hall", "info_itemdrop.xml",
                       "<Scene><ItemDrop draguid=\"17e00000-0000-0000-0000-000000000001\" s_cancel=\"pass\"/></Scene>");
    }
    std::string Calls(const CBaseScene& scene) const {
        // Gives the list as Python prints it, for example "['init 0', 'setup']", so one string
        // comparison checks entries, count and order.
        return bp::extract<std::string>(bp::str(scene.GetScriptModule().attr("calls")))();
    }
};

}  // namespace

TEST_F(SceneScripts, LoadStepBindsHandlersByNameAndCallsTheSetUp) {
    WriteModule("CASTLE_HALL", kHallModule);
    Start();
    // The layer is handed to the class's constructor, which is why the first entry below reads
    // 'init 2'.
    CBaseScene& scene = MakeScene("castle/hall", int32_t(EApplicationSceneLayer::POCKET));
    scene.OnSceneLoad();

    // The object is made with the scene's layer; both set-up handlers ran in order.
    EXPECT_EQ(Calls(scene), "['init 2', 'setup', 'after']");
    for (ESceneHandler slot : {SCENE_SETUP_HANDLER, AFTER_SCENE_SETUP_HANDLER, SCENE_UNLOAD_HANDLER,
                               LMOUSE_DOWN_HANDLER, SET_SYSTEM_PARTICLE_HANDLER})
        EXPECT_TRUE(scene.GetHandler(slot).IsBound()) << scene.GetHandler(slot).GetName();
    // The module's class has no methods for these, and a missing handler leaves its slot unbound
    // rather than failing the load.
    for (ESceneHandler slot : {POCKET_FRAME_SET_HANDLER, MOUSE_MOVE_HANDLER, KEY_DOWN_HANDLER, CANCEL_DRAG_HANDLER})
        EXPECT_FALSE(scene.GetHandler(slot).IsBound()) << scene.GetHandler(slot).GetName();
    // A slot knows its Python name even when nothing is bound to it.
    EXPECT_EQ(scene.GetHandler(CLEAR_SYSTEM_PARTICLE_HANDLER).GetName(), "CLEAR_SYSTEM_PARTICLE");
    EXPECT_FALSE(scene.GetQuestStartedHandler().IsBound());
    EXPECT_EQ(scene.GetQuestStartedHandler().GetName(), "ON_QUEST_STARTED");

    // Rule functions are named by prefix and the dragged thing's uid; an empty text has none.
    const CDragDropWidgetInfo& drag = *scene.GetDragDropRules().front();
    // The name is the prefix followed by the uid's hexadecimal digits without dashes, which keeps
    // it a valid Python identifier.
    EXPECT_EQ(drag.dropMethod.GetName(), "DRAGDROP_0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(drag.dropMethod.Exists());
    EXPECT_FALSE(drag.dragMethod.Exists());
    EXPECT_TRUE(drag.badDropMethod.Exists());
    EXPECT_EQ(drag.cancelMethod.GetName(), "DRAGCANCEL_0123456789abcdef0123456789abcdef");
    const CDragDropInventoryInfo& item = *scene.GetItemDropRules().front();
    EXPECT_FALSE(item.dropMethod.Exists());
    EXPECT_EQ(item.cancelMethod.GetName(), "ITEMDROP_CANCEL_17e00000000000000000000000000001");
    EXPECT_TRUE(item.cancelMethod.Exists());

    // The widgets bound their own handlers against the scene's class.
    EXPECT_FALSE(scene.GetWidgetList().front()->OnClick());
    scene.SetSystemParticle(*scene.GetWidgetList().front());
    EXPECT_EQ(Calls(scene), "['init 2', 'setup', 'after', 'door', 'particle door']");
}

// Python keeps imported modules, so a plain second import would give the old code and the old
// list. The added line runs while the module is read, before the object is made, so 'edited
// module' comes first, and the first visit's entries are gone.
TEST_F(SceneScripts, SecondVisitReadsTheModuleAgain) {
    WriteModule("CASTLE_HALL", kHallModule);
    Start();
    MakeScene("castle/hall", 0).OnSceneLoad();
    WriteModule("CASTLE_HALL", std::string(kHallModule) + "calls.append('edited module')\n");
    CBaseScene& second = MakeScene("castle/hall", 0);
    second.OnSceneLoad();
    EXPECT_EQ(Calls(second), "['edited module', 'init 0', 'setup', 'after']");
}

namespace {

// Records saves among the script's calls, and keeps flags and strings by scene.
class RecordingSavedGame final : public Test::QuestlessSavedGame {
public:
    // The callback runs inside AutoSave, so an entry it appends lands in the script's list at the
    // very moment of the save.
    explicit RecordingSavedGame(std::function<void()> onSave) : m_onSave(std::move(onSave)) {}
    EDifficulty GetDifficulty() const override { return EDifficulty::NORMAL; }
    void AutoSave() override { m_onSave(); }
    // A flag that is off is erased rather than stored, so an unset flag and a cleared one are the
    // same.
    void SetFlag(const GuidT<GUID_SCENE>& scene, const std::string& flag, bool on) override {
        if (on) flags.insert({scene, flag});
        else flags.erase({scene, flag});
    }
    bool GetFlag(const GuidT<GUID_SCENE>& scene, const std::string& flag) const override {
        return flags.count({scene, flag}) != 0;
    }
    // An empty value erases the key, which makes a string set to "" read back just like one never
    // set.
    void SetString(const GuidT<GUID_SCENE>& scene, const std::string& key, const std::string& value) override {
        if (value.empty()) strings.erase({scene, key});
        else strings[{scene, key}] = value;
    }
    std::string GetString(const GuidT<GUID_SCENE>& scene, const std::string& key) const override {
        const auto found = strings.find({scene, key});
        return found == strings.end() ? std::string() : found->second;
    }

    // Keyed by scene uid and name together, so the same flag name in two scenes stays apart.
    std::set<std::pair<GuidT<GUID_SCENE>, std::string>> flags;
    std::map<std::pair<GuidT<GUID_SCENE>, std::string>, std::string> strings;

private:
    std::function<void()> m_onSave;
};

}  // namespace

TEST_F(SceneScripts, FlagsAndStringsLiveInTheSavedGameUnderTheSceneUid) {
    Start();
    // This test isn't about saving, so the save callback does nothing.
    RecordingSavedGame game([] {});
    CBaseScene& first = MakeScene("castle/hall", 0);
    EXPECT_FALSE(first.GetFlag("door_open"));  // no saved game yet: nothing kept
    // Without a saved game the value is dropped, not held back: the flag has to be set again once
    // one is attached.
    first.SetFlag("door_open", true);
    EXPECT_FALSE(first.GetFlag("door_open"));
    app.savedGame = &game;
    first.SetFlag("door_open", true);
    first.SetString("mood", "calm");
    // A later object of the same scene sees them.
    CBaseScene& second = MakeScene("castle/hall", 0);
    EXPECT_TRUE(second.GetFlag("door_open"));
    EXPECT_EQ(second.GetString("mood"), "calm");
    EXPECT_EQ(second.GetString("never"), "");
    // Cleared through the second object and read through the first: neither keeps a copy of its
    // own, both go to the saved game.
    second.SetString("mood", "");
    second.SetFlag("door_open", false);
    EXPECT_EQ(first.GetString("mood"), "");
    EXPECT_FALSE(first.GetFlag("door_open"));
}

TEST_F(SceneScripts, UnloadSavesThenCallsItsHandlerAndClosesTheCommonLayers) {
    WriteModule("CASTLE_HALL", kHallModule);
    Start();
    CBaseScene& scene = MakeScene("castle/hall", 0);
    scene.OnSceneLoad();
    // Appends to the list of the first scene's module, whichever scene saves. That is how the
    // later close-up shows up in the same list.
    RecordingSavedGame game([&] { scene.GetScriptModule().attr("calls").attr("append")("saved"); });
    app.savedGame = &game;
    scene.OnSceneUnLoad();
    // The save comes before SCENE_UNLOAD, so the save is not affected by what that handler does.
    EXPECT_EQ(Calls(scene), "['init 0', 'setup', 'after', 'saved', 'unload']");
    EXPECT_THAT(app.destroyRequests,
                ElementsAre(int32_t(EApplicationSceneLayer::COMMON_ANIM), int32_t(EApplicationSceneLayer::TUTORIAL)));

    // A close-up leaves them alone; the popups layer has no save point.
    WriteSceneInfo("castle/hall", kSceneUid, "pocket");
    // Forgets the requests of the first unload, so that the next check covers the close-up alone.
    app.destroyRequests.clear();
    MakeScene("castle/hall", int32_t(EApplicationSceneLayer::POCKET)).OnSceneUnLoad();
    EXPECT_TRUE(app.destroyRequests.empty());
    MakeScene("castle/hall", int32_t(EApplicationSceneLayer::POPUPS)).OnSceneUnLoad();
    // Two more unloads add a single 'saved', the close-up's. There is no second 'unload' because
    // those two scenes were never loaded and so bound no handlers.
    EXPECT_EQ(Calls(scene), "['init 0', 'setup', 'after', 'saved', 'unload', 'saved']");
}

namespace {

// The HUD's part in a scene's load and unload goes among the hall script's calls.
class RecordingHud : public IScene {
public:
    explicit RecordingHud(std::function<void(const std::string&)> record) : m_record(std::move(record)) {}
    // Presents this object as the HUD; an ordinary scene on the same layer must not be notified,
    // as the HudNotice cases check.
    bool IsUIScene() const override { return true; }
    void OnGameSceneLoad() override { m_record("hud notified"); }
    // The delay is recorded too, so the tests can see that the tooltips are hidden with a delay of
    // 0.
    void HideTooltip(const std::string& name, uint64_t delay) override {
        m_record("hide " + name + " " + std::to_string(delay));
    }

private:
    std::function<void(const std::string&)> m_record;
};

}  // namespace

TEST_F(SceneScripts, TheHudHearsOfTheLoadAfterTheSetUpAndHidesItsTooltipsBeforeTheUnload) {
    WriteModule("CASTLE_HALL", kHallModule);
    Start();
    CBaseScene& scene = MakeScene("castle/hall", 0);
    // The lambda looks up the module only when called, so it can be made before the load that
    // creates the module.
    RecordingHud hud([&](const std::string& call) { scene.GetScriptModule().attr("calls").attr("append")(call); });
    app.scenes[size_t(EApplicationSceneLayer::UI)] = &hud;
    scene.OnSceneLoad();
    scene.OnSceneUnLoad();
    // The HUD is a local object, so the application must let go of it before the test ends.
    app.scenes = {};
    // The notice falls between the two set-up handlers, and both tooltips are hidden before the
    // script's unload handler. No 'saved' appears because this test attaches no saved game.
    EXPECT_EQ(Calls(scene),
              "['init 0', 'setup', 'hud notified', 'after', 'hide tooltip 0', 'hide upper_tooltip 0', 'unload']");
}

namespace {

// One occupant of the UI layer and one layer for the loading scene, with the expected outcome: a
// notice, an error entry in the log, or neither.
struct THudNoticeCase {
    const char* name;
    int32_t layer;
    const char* onUiLayer;  // "hud", "other" (a scene that is no HUD) or nullptr
    bool notified;
    bool errorEntry;
};

// Only the bottom scene owes the HUD a notice. It logs an error when the UI layer is empty or
// holds some other scene; scenes on other layers stay silent in both respects.
const THudNoticeCase kHudNoticeCases[] = {
    {"BottomSceneWithTheHud", 0, "hud", true, false},
    {"BottomSceneWithoutAScene", 0, nullptr, false, true},
    {"BottomSceneWithAnotherScene", 0, "other", false, true},
    {"CloseUpWithTheHud", int32_t(EApplicationSceneLayer::POCKET), "hud", false, false},
    // The cursor scene loads before the HUD at every start.
    {"CursorWithoutAScene", int32_t(EApplicationSceneLayer::CURSOR), nullptr, false, false},
};

class HudNotice : public SceneScripts, public testing::WithParamInterface<THudNoticeCase> {};

}  // namespace

TEST_P(HudNotice, GoesToTheHudFromTheBottomSceneAlone) {
    const THudNoticeCase& row = GetParam();
    Start();
    std::vector<std::string> calls;
    // The notices go into a plain vector here because the scene isn't loaded and so has no module
    // to record in.
    RecordingHud hud([&](const std::string& call) { calls.push_back(call); });
    CBaseScene& other = MakeScene("castle/other", int32_t(EApplicationSceneLayer::UI));
    if (row.onUiLayer)
        app.scenes[size_t(EApplicationSceneLayer::UI)] =
            std::string(row.onUiLayer) == "hud" ? static_cast<IScene*>(&hud) : &other;
    CBaseScene& scene = MakeScene("castle/hall", row.layer);
    Mark("-- load");
    // Called directly, without a load, so that errors about a missing module don't mix with the
    // log entry under test.
    scene.NotifyHudOfSceneLoad();
    // Clears the layers before the local HUD is destroyed.
    app.scenes = {};
    EXPECT_EQ(calls, row.notified ? std::vector<std::string>{"hud notified"} : std::vector<std::string>{});
    // The same text is expected when another scene sits on the UI layer, although the pointer
    // there isn't null.
    const std::vector<LogEntry> entry{{true, "Can't call ui_scene->OnGameSceneLoaded (this). ui_scene is null!"}};
    EXPECT_EQ(LogAfter("-- load"), row.errorEntry ? entry : std::vector<LogEntry>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, HudNotice, testing::ValuesIn(kHudNoticeCases), VE::Test::RowName());

namespace {

const GuidT<GUID_QUEST> kAwardQuest(0x0a000000, 0, 0, 1);

// One combination of scene type and quest state, and whether unloading the scene must close the
// popups layer.
struct TAwardBoxCase {
    const char* name;
    const char* sceneType;  // the type text of "scene.xml"
    Generated::ObjectiveType objective;
    bool award;
    std::optional<EQuestSet> set;  // none: never asked for
    bool endScene;                 // the hall is the quest's end scene, another its scene
    bool closesPopups;
};

using Objective = Generated::ObjectiveType;

// The first four rows meet every condition: a hidden-object type, a message-box quest with an
// award, and the quest active. Each later row breaks exactly one of them, so a failing row points
// at the condition that was lost.
const TAwardBoxCase kAwardBoxCases[] = {
    {"HiddenObjectScene", "ho", Objective::MsgBox, true, EQuestSet::ACTIVE, false, true},
    {"PairScene", "pair_ho", Objective::MsgBox, true, EQuestSet::ACTIVE, false, true},
    {"SingleWidgetScene", "cardinal_ho", Objective::MsgBox, true, EQuestSet::ACTIVE, false, true},
    {"QuestEndingInTheScene", "ho", Objective::MsgBox, true, EQuestSet::ACTIVE, true, true},
    {"GameScene", "none", Objective::MsgBox, true, EQuestSet::ACTIVE, false, false},
    {"MinigameScene", "mg", Objective::MsgBox, true, EQuestSet::ACTIVE, false, false},
    {"QuestCompleted", "ho", Objective::MsgBox, true, EQuestSet::COMPLETED, false, false},
    {"QuestPending", "ho", Objective::MsgBox, true, EQuestSet::PENDING, false, false},
    {"QuestNotAskedFor", "ho", Objective::MsgBox, true, std::nullopt, false, false},
    {"QuestWithoutAward", "ho", Objective::MsgBox, false, EQuestSet::ACTIVE, false, false},
    {"ClickQuest", "ho", Objective::Click, true, EQuestSet::ACTIVE, false, false},
};

class AwardBoxAtUnload : public SceneScripts, public testing::WithParamInterface<TAwardBoxCase> {};

}  // namespace

TEST_P(AwardBoxAtUnload, ClosesThePopupsOfAHiddenObjectSceneThatStillOwesIt) {
    const TAwardBoxCase& row = GetParam();
    // Overwrites the fixture's scene info to give the hall the type of this row.
    WriteSceneInfo("castle/hall", kSceneUid, row.sceneType);
    Start();
    auto* quest = database.quests.CreateQuest<Quest::CQuest>();
    quest->uid = kAwardQuest;
    quest->obj = row.objective;
    const GuidT<GUID_SCENE> hall = StringToGuid<GUID_SCENE>(kSceneUid);
    // In the end-scene row the quest starts elsewhere and reaches the hall only through
    // endsceneuid, so a match on scene alone would miss it.
    quest->scene = row.endScene ? GuidT<GUID_SCENE>(0x5c000000, 0, 0, 2) : hall;
    if (row.endScene) quest->endsceneuid = hall;
    if (row.award) quest->award = GuidT<GUID_INVENTORY_ITEM>(0x17e00000, 0, 0, 1);
    database.quests.AddQuest(quest->uid, quest);
    CSavedGame game;
    // Without a set the quest exists in the database but the saved game knows nothing of it.
    if (row.set) {
        Quest::CQuestEngine& quests = game.questState;
        // Indexed by the value of EQuestSet, so the order of these pointers must follow the order
        // of that enum.
        TQuestGuidSet* const sets[] = {&quests.pendingQuests, &quests.activeQuests, &quests.completedQuests};
        sets[size_t(*row.set)]->insert(kAwardQuest);
    }
    app.savedGame = &game;
    // The unload is called without a load, since the decision rests on the scene's type and the
    // quests, not on the script.
    MakeScene("castle/hall", 0).OnSceneUnLoad();
    app.savedGame = nullptr;
    // An unload also asks for other layers to be closed, so only the requests for the popups are
    // counted, and exactly one is expected.
    const size_t closes = size_t(std::count(app.destroyRequests.begin(), app.destroyRequests.end(),
                                            int32_t(EApplicationSceneLayer::POPUPS)));
    EXPECT_EQ(closes, row.closesPopups ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, AwardBoxAtUnload, testing::ValuesIn(kAwardBoxCases), VE::Test::RowName());

TEST_F(SceneScripts, UnloadOfTheBottomSceneStopsTheTrackedSoundsAndACloseUpLeavesThem) {
    WriteModule("CASTLE_HALL", kHallModule);
    // The sound loops, so it can't end by itself during the test; a change in its volume or
    // tracking comes from the unload.
    WriteSceneSounds("castle/hall",
                     std::string("<Sound uid=\"") + kSceneUid +
                         "\" code=\"hum\" file=\"tone_2s\" soundtype=\"ambient\" loop=\"true\"/>",
                     "tone_2s.ogg", SoundFixture("tone_2s.ogg"));
    Start();
    StartSound();
    // Played under the scene's uid as its group, without loading the scene.
    const std::shared_ptr<SoundKit::CSound> hum = sound.Play(TSoundGroup(ParseGuidWords(kSceneUid)), "hum");
    ASSERT_TRUE(hum);

    // The close-up shares the uid of the sound's group and must still leave it audible and
    // tracked.
    MakeScene("castle/hall", int32_t(EApplicationSceneLayer::POCKET)).OnSceneUnLoad();
    EXPECT_GT(hum->getVolume(), 0.0f);
    EXPECT_EQ(sound.GetTrackedSounds().size(), 1u);

    MakeScene("castle/hall", int32_t(EApplicationSceneLayer::SCENE)).OnSceneUnLoad();
    // The sound is silent at once, but it stays tracked until its stop event has been handled.
    EXPECT_EQ(hum->getVolume(), 0.0f);
    // Its stop event, at the next update of the sound, untracks it.
    EXPECT_TRUE(WaitFor([&] {
        // The event is handled inside Update, so each poll has to call it; waiting alone would run
        // into the five-second limit.
        sound.Update();
        return sound.GetTrackedSounds().empty();
    }, std::chrono::seconds(5)));
}

namespace {

// A faulty module, or none, with the errors it must cause and what it managed to record.
struct TBadScriptCase {
    const char* name;
    const char* module;  // nullptr: no module file
    std::vector<std::string> contexts;  // the script errors reported, in order
    const char* calls;                  // what the module recorded; nullptr: no module object
};

// A failed import is reported three times, from the engine's statement up to the scene, and leaves
// no module object. A missing class or a failing constructor is reported once and keeps the
// module. A missing handler is no error at all, and a failing SCENE_SETUP doesn't stop
// AFTER_SCENE_SETUP.
const TBadScriptCase kBadScriptCases[] = {
    {"ModuleMissing", nullptr,
     {"CScriptEngine.ExecScript: import CASTLE_HALL", "ImportModule_Original(CASTLE_HALL)", "Scene.LoadScripts"},
     nullptr},
    {"ModuleDoesNotImport", "calls = []\nraise ValueError('broken')\n",
     {"CScriptEngine.ExecScript: import CASTLE_HALL", "ImportModule_Original(CASTLE_HALL)", "Scene.LoadScripts"},
     nullptr},
    {"ClassMissing", "calls = []\nclass OTHER:\n    pass\n", {"Scene.LoadScripts"}, "[]"},
    {"ConstructorRaises", "calls = []\nclass CASTLE_HALL:\n    def __init__(self, layer):\n        raise KeyError(layer)\n",
     {"Scene.LoadScripts"}, "[]"},
    {"HandlerMissing", "calls = []\nclass CASTLE_HALL:\n    def __init__(self, layer):\n        pass\n", {}, "[]"},
    {"SetUpRaises",
     "calls = []\nclass CASTLE_HALL:\n    def __init__(self, layer):\n        pass\n    def SCENE_SETUP(self):\n"
     "        raise RuntimeError('setup')\n    def AFTER_SCENE_SETUP(self):\n        calls.append('after')\n",
     {"Scene.OnSceneLoad"}, "['after']"},
};

class BadSceneScript : public SceneScripts, public testing::WithParamInterface<TBadScriptCase> {};

}  // namespace

TEST_P(BadSceneScript, IsReportedAndTheSceneGoesOn) {
    const TBadScriptCase& row = GetParam();
    // With no module text nothing is written, which makes the import itself fail.
    if (row.module) WriteModule("CASTLE_HALL", row.module);
    Start();
    CBaseScene& scene = MakeScene("castle/hall", 0);
    Mark("-- load");
    scene.OnSceneLoad();
    // Without a class the record functions are not made either; the script engine reports
    // each of those itself.
    std::vector<std::string> contexts;
    // Keeps the error entries that start with "Script error in " and cuts off those 16 characters,
    // which leaves the context. Entries about GenerateClassMember are skipped, as they would only
    // repeat the missing class.
    for (const LogEntry& entry : LogAfter("-- load"))
        if (entry.error && entry.text.rfind("Script error in ", 0) == 0 &&
            entry.text.find("GenerateClassMember") == std::string::npos)
            contexts.push_back(entry.text.substr(16));
    EXPECT_EQ(contexts, row.contexts);
    if (row.calls)
        EXPECT_EQ(Calls(scene), row.calls);
    else
        EXPECT_TRUE(scene.GetScriptModule().is_none());

    // The scene keeps working: its clock, its unload.
    EXPECT_TRUE(scene.Update(16));
    EXPECT_EQ(scene.GetTime(), 16u);
    scene.OnSceneUnLoad();
    // The two common layers are still asked to close, so the unload runs to its end despite the
    // faulty script.
    EXPECT_EQ(app.destroyRequests.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Rows, BadSceneScript, testing::ValuesIn(kBadScriptCases),
                         VE::Test::RowName());

TEST_F(SceneScripts, UpdateRunsTheDelayedCallsAndStopsBelowADialog) {
    WriteModule("CASTLE_HALL", kHallModule);
    Start();
    CBaseScene& scene = MakeScene("castle/hall", 0);
    scene.OnSceneLoad();
    const bp::object remember = scene.GetScriptModule().attr("remember");
    // Due at 100 ms without arguments, so it will record 'later 0'. It is queued before the
    // shorter call below to show that the due time decides, not the order of queuing.
    scene.CallLater(100, remember);
    bp::list arguments;
    arguments.append(1);
    arguments.append(2);
    scene.CallLaterParam(50, remember, arguments);
    // After 60 ms only the 50 ms call is due; its two list items arrive as separate arguments,
    // hence 'later 2'.
    EXPECT_TRUE(scene.Update(60));
    EXPECT_EQ(Calls(scene), "['init 0', 'setup', 'after', 'later 2']");
    // 60 + 40 is exactly 100, and a call runs as soon as its time is reached, not after it has
    // passed.
    EXPECT_TRUE(scene.Update(40));
    EXPECT_EQ(Calls(scene), "['init 0', 'setup', 'after', 'later 2', 'later 0']");
    EXPECT_EQ(scene.GetTime(), 100u);

    // The result tells whether the scenes below may be updated too: false from a dialog, true from
    // the popups layer and the bottom scene.
    EXPECT_FALSE(MakeScene("castle/hall", int32_t(EApplicationSceneLayer::DIALOG)).Update(1));
    EXPECT_TRUE(MakeScene("castle/hall", int32_t(EApplicationSceneLayer::POPUPS)).Update(1));
}

TEST_F(SceneScripts, ModuleNameThatIsNoIdentifierImportsNothing) {
    Start();
    // The module name is the path in capitals with the slash turned into an underscore, here
    // CASTLE_HALL;IMPORT OS. As the name becomes part of an import statement, the rest of this one
    // would run as a second statement.
    CBaseScene& scene = MakeScene("castle/hall;import os", 0);
    Mark("-- load");
    scene.OnSceneLoad();
    EXPECT_TRUE(scene.GetScriptModule().is_none());
    const std::vector<LogEntry> log = LogAfter("-- load");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const LogEntry& entry) {
        return entry.error && entry.text.find("Scene.LoadScripts: no script module can be named CASTLE_HALL;IMPORT OS") !=
                                  std::string::npos;
    }));
    // No entry may mention ExecScript, which shows that the name was refused before an import was
    // tried, not that an import failed.
    for (const LogEntry& entry : log) EXPECT_EQ(entry.text.find("ExecScript"), std::string::npos) << entry;
}
