/*
 * Tests the C++ side of scene handlers: a callback is bound to a script object and a handler name,
 * then called with a varying number of arguments. The fixture starts the interpreter, creates a
 * SCENE_A object and marks the log; the object's "calls" list shows afterwards which handlers ran
 * and with what. A handler that fails lets its error out of the callback, and GuardScriptCall
 * around the call logs it under a context text and answers false.
 */
#include "ScriptTestSupport.h"
#include "script/ScriptCallback.h"
#include "script/ScriptError.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ScriptCallbackTest : public ScriptEngineTest {
protected:
    void SetUp() override {
        ScriptEngineTest::SetUp();
        Start();
        scene = CScriptEngine::ImportModule("SCENE_A").attr("SCENE_A")(2);
        // The mark comes last, so the entry that ImportModule logs lies before it and a test that
        // expects an empty log after the mark is not disturbed.
        Mark("-- mark");
    }
    void TearDown() override {
        // The member itself would be destroyed only after TearDown, when the interpreter is
        // already detached, so the reference is dropped here by assigning None.
        scene = bp::object();
        ScriptEngineTest::TearDown();
    }
    CScriptCallback Bound(const std::string& name) const {
        CScriptCallback callback;
        callback.Bind(scene, name);
        return callback;
    }
    // Python's own text of the list compares order, count and types in one string: the text 'a'
    // keeps its quotes, the number 5 has none.
    std::string Calls() const { return bp::extract<std::string>(bp::str(scene.attr("calls")))(); }

    bp::object scene;
};

}  // namespace

TEST_F(ScriptCallbackTest, MissingHandlerStaysUnboundWithoutError) {
    CScriptCallback missing = Bound("SCENE_UNLOAD");
    EXPECT_FALSE(missing.IsBound());
    EXPECT_EQ(missing.GetName(), "SCENE_UNLOAD");
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    // An unbound callback can be called without a check by the caller: Call does nothing and
    // CallBool answers false.
    missing.Call(scene);
    missing.Call(scene, bp::object(1));
    EXPECT_FALSE(missing.CallBool(scene, bp::object(20)));

    // A scene whose module failed to import has None as its object.
    CScriptCallback onNone;
    onNone.Bind(bp::object(), "SCENE_SETUP");
    EXPECT_FALSE(onNone.IsBound());
    EXPECT_EQ(PyErr_Occurred(), nullptr);

    EXPECT_EQ(Calls(), "[]");
    EXPECT_THAT(LogAfter("-- mark"), IsEmpty());
}

TEST_F(ScriptCallbackTest, CallsPassTheArgumentsInOrder) {
    Bound("SCENE_SETUP").Call(scene);
    Bound("MOUSE_MOVE").Call(scene, bp::object(5));
    Bound("KEY_DOWN").Call(scene, bp::object(65), bp::object("a"));
    Bound("MULTI_USE").Call(scene, bp::object("item"), bp::object("widget"), bp::object(3));
    Bound("FOUR").Call(scene, bp::object(1), bp::object(2), bp::object(3), bp::object(4));
    EXPECT_EQ(Calls(),
              "['setup', ('move', 5), ('key', 65, 'a'), ('multi', 'item', 'widget', 3), (1, 2, 3, 4)]");
}

TEST_F(ScriptCallbackTest, HandlerIsLookedUpAtCallTime) {
    const CScriptCallback callback = Bound("SCENE_SETUP");
    const bp::object startup = CScriptEngine::GetStartupModule();
    // Replaced after binding, on the instance. Python does not pass self to a function stored on
    // an instance, so the lambda takes no argument; it looks up REPLACED when it runs, so the list
    // may be created on the next line.
    scene.attr("SCENE_SETUP") = CallScript(startup, "lambda: REPLACED.append(1)");
    CScriptEngine::Exec("REPLACED = []");
    callback.Call(scene);
    EXPECT_EQ(bp::len(startup.attr("REPLACED")), 1);
    EXPECT_EQ(Calls(), "[]");
}

// The handler's return value decides: 20 gives true, 5 gives false. None converts to false without
// an error, unlike the string in the row ReturnsAString below.
TEST_F(ScriptCallbackTest, CallBoolConvertsTheAnswer) {
    EXPECT_TRUE(Bound("LMOUSE_DOWN").CallBool(scene, bp::object(20)));
    EXPECT_FALSE(Bound("LMOUSE_DOWN").CallBool(scene, bp::object(5)));
    EXPECT_FALSE(Bound("LMOUSE_UP").CallBool(scene, bp::object(20)));  // None
}

// One failing call. The handler is the name bound on the scene, the context is what the log shows
// after "Script error in ", and lastLine has to match just the beginning of the last traceback
// line.
struct FailingHandler {
    const char* name;
    const char* handler;
    const char* context;
    const char* lastLine;
};

class FailingHandlerTest : public ScriptCallbackTest, public ::testing::WithParamInterface<FailingHandler> {};

TEST_P(FailingHandlerTest, IsLoggedByTheGuardAndTheGameGoesOn) {
    const FailingHandler& row = GetParam();
    const CScriptCallback callback = Bound(row.handler);
    ASSERT_TRUE(callback.IsBound());
    // Starts as true to show that the assignment in the guarded lambda is never reached: the error
    // leaves CallBool before it returns a value.
    bool answer = true;
    EXPECT_FALSE(GuardScriptCall(row.context, [&] { answer = callback.CallBool(scene, bp::object(1)); }));
    EXPECT_TRUE(answer);
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    ExpectScriptErrorAfter("-- mark", row.context, row.lastLine);

    // The process and the interpreter go on.
    const CScriptCallback other = Bound("LMOUSE_DOWN");
    EXPECT_TRUE(GuardScriptCall("BaseScene.LMouseDown", [&] { answer = other.CallBool(scene, bp::object(20)); }));
    EXPECT_TRUE(answer);
}

// The test calls each handler with the single argument 1. SCENE_SETUP accepts none besides self,
// so self and the 1 make the "2 were given" of WrongArgumentCount.
INSTANTIATE_TEST_SUITE_P(
    Rows, FailingHandlerTest,
    ::testing::Values(
        FailingHandler{"Raises", "RMOUSE_UP", "BaseScene.RMouseUp", "RuntimeError: right button broke"},
        FailingHandler{"ReturnsAString", "RMOUSE_DOWN", "BaseScene.RMouseDown",
                       "TypeError: No registered converter was able to produce a C++ rvalue of type bool from "
                       "this Python object of type str"},
        FailingHandler{"WrongArgumentCount", "SCENE_SETUP", "Scene.OnSceneLoad",
                       "TypeError: SCENE_A.SCENE_SETUP() takes 1 positional argument but 2 were given"},
        // A script's SystemExit is a script error like any other: it does not end the game.
        FailingHandler{"SystemExit", "CANCEL_DRAG", "Scene.CancelDrag", "SystemExit: 3"}),
    VE::Test::RowName());

TEST_F(ScriptCallbackTest, ReporterLogsNothingWithoutPendingError) {
    ReportScriptError("Scene.OnSceneUnLoad");
    EXPECT_THAT(LogAfter("-- mark"), IsEmpty());
}
