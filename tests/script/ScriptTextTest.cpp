/*
 * Tests the ways the engine runs script text: importing a scene module, executing statements or
 * evaluating an expression in a given module, and executing statements in the start-up module.
 * These log a failure and leave no Python error pending, so the caller simply goes on, with None
 * where a value was asked for. ExecScriptSnippet differs: it answers the truth of an expression
 * and lets the error through to its caller. The last cases cover reloading a changed scene script
 * and how import statements find their modules.
 */
#include "ScriptTestSupport.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::string Str(const bp::object& value) { return bp::extract<std::string>(bp::str(value))(); }

// Looks into sys.modules, the table of modules already loaded, so that asking does not itself
// import the name.
bool HasModule(const std::string& name) {
    return bp::extract<bool>(bp::import("sys").attr("modules").attr("__contains__")(name))();
}

}  // namespace

TEST_F(ScriptEngineTest, ImportModuleAnswersTheScriptsSubmodule) {
    Start();
    Mark("-- mark");
    const bp::object module = CScriptEngine::ImportModule("SCENE_A");
    ASSERT_FALSE(module.is_none());
    // The caller gives the bare name; the module is loaded as a member of the scripts package.
    EXPECT_EQ(Str(module.attr("__name__")), "scripts.SCENE_A");
    // The scene module reaches the lib folder.
    EXPECT_EQ(bp::extract<int>(module.attr("SCENE_A")(0).attr("Twice")(4))(), 8);
    EXPECT_THAT(LogAfter("-- mark"), ElementsAre(LogEntry{false, "[Python] Importing module 'SCENE_A'"}));
}

TEST_F(ScriptEngineTest, MissingSceneModuleIsLoggedShownAndAnswersNone) {
    Start();
    Mark("-- mark");
    EXPECT_TRUE(CScriptEngine::ImportModule("NO_SUCH_SCENE").is_none());
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    EXPECT_THAT(LogAfter("-- mark"),
                ElementsAre(LogEntry{false, "[Python] Importing module 'NO_SUCH_SCENE'"},
                            LogEntry{true, "Script error in ImportModule_Original(NO_SUCH_SCENE)"},
                            LogEntry{false, "ModuleNotFoundError: No module named 'scripts.NO_SUCH_SCENE'"},
                            LogEntry{true, "Fatal error: Module import failed. Read log."}));
}

TEST_F(ScriptEngineTest, ExecScriptAndCallScriptWorkInTheModuleNamespace) {
    Start();
    const bp::object module = CScriptEngine::ImportModule("SCENE_A");
    Mark("-- mark");
    // VERSION is 1 when the module has loaded, so it becomes 5 and EXTRA becomes 50. The
    // expression below then reads both from the same module: 50 + 5 = 55.
    ExecScript(module, "VERSION = VERSION + 4\nEXTRA = VERSION * 10");
    EXPECT_EQ(bp::extract<int>(module.attr("EXTRA"))(), 50);
    EXPECT_EQ(bp::extract<int>(CallScript(module, "EXTRA + VERSION"))(), 55);
    // Empty texts do nothing, without even looking at the module.
    ExecScript(bp::object(), "");
    EXPECT_TRUE(CallScript(bp::object(), "").is_none());
    EXPECT_THAT(LogAfter("-- mark"), IsEmpty());
}

TEST_F(ScriptEngineTest, ExecRunsInTheStartupModule) {
    Start();
    // STARTUP_VALUE is 7, so the result is 14. The assigned name stays behind as an attribute of
    // the start-up module, where later texts find it too.
    CScriptEngine::Exec("FROM_EXEC = STARTUP_VALUE * 2");
    EXPECT_EQ(bp::extract<int>(CScriptEngine::GetStartupModule().attr("FROM_EXEC"))(), 14);
    EXPECT_EQ(bp::extract<int>(CallScript(CScriptEngine::GetStartupModule(), "FROM_EXEC"))(), 14);
}

// One failing text. The context repeats the text itself after the function's name, so the log
// shows which script failed; lastLine is compared as a prefix, which leaves room for Python to add
// a hint after "invalid syntax".
struct FailingText {
    const char* name;
    bool evaluate;  // CallScript, else ExecScript
    const char* text;
    const char* context;
    const char* lastLine;
};

class FailingTextTest : public ScriptEngineTest, public ::testing::WithParamInterface<FailingText> {};

TEST_P(FailingTextTest, IsLoggedWithItsTextAndTheGameGoesOn) {
    const FailingText& row = GetParam();
    Start();
    const bp::object module = CScriptEngine::ImportModule("SCENE_A");
    Mark("-- mark");
    if (row.evaluate)
        EXPECT_TRUE(CallScript(module, row.text).is_none());
    else
        ExecScript(module, row.text);
    EXPECT_EQ(PyErr_Occurred(), nullptr);
    ExpectScriptErrorAfter("-- mark", row.context, row.lastLine);
    // The module is still usable after the failure, and its VERSION has kept the value 1 it was
    // loaded with.
    EXPECT_EQ(bp::extract<int>(CallScript(module, "VERSION"))(), 1);
}

// In the row CallStatement, "x = 1" would be fine for ExecScript, but CallScript takes an
// expression, so an assignment is a syntax error there.
INSTANTIATE_TEST_SUITE_P(
    Rows, FailingTextTest,
    ::testing::Values(
        FailingText{"ExecRaises", false, "raise KeyError('k')", "CScriptEngine.ExecScript: raise KeyError('k')",
                    "KeyError: 'k'"},
        FailingText{"ExecSyntaxError", false, "x = = 1", "CScriptEngine.ExecScript: x = = 1",
                    "SyntaxError: invalid syntax"},
        FailingText{"CallUnknownName", true, "undefined_name", "CScriptEngine.CallScript: undefined_name",
                    "NameError: name 'undefined_name' is not defined"},
        FailingText{"CallStatement", true, "x = 1", "CScriptEngine.CallScript: x = 1",
                    "SyntaxError: invalid syntax"}),
    VE::Test::RowName());

TEST_F(ScriptEngineTest, ExecScriptSnippetAnswersTheTruthAndRaisesErrors) {
    Start();
    // Any value is accepted and judged by Python's truth rules: 7 - 7 is 0 and therefore false, an
    // empty list is false, a non-empty string is true.
    EXPECT_TRUE(ExecScriptSnippet("STARTUP_VALUE == 7"));
    EXPECT_FALSE(ExecScriptSnippet("STARTUP_VALUE - 7"));
    EXPECT_FALSE(ExecScriptSnippet("[]"));
    EXPECT_TRUE(ExecScriptSnippet("'text'"));
    Mark("-- mark");
    EXPECT_THROW(ExecScriptSnippet("undefined_name"), bp::error_already_set);
    EXPECT_NE(PyErr_Occurred(), nullptr);
    // The C++ exception leaves the Python error pending, and nothing was logged for it. Whoever
    // catches it must report or clear it, or the next Python call would run with a stale error
    // set.
    PyErr_Clear();
    EXPECT_THAT(LogAfter("-- mark"), IsEmpty());
}

// The scene binding runs "import M\nreload(M)" in the start-up module, then imports M.
TEST_F(ScriptEngineTest, RevisitedSceneReadsItsScriptAfresh) {
    Start();
    const std::string bindText = "import SCENE_A\nreload(SCENE_A)";
    CScriptEngine::Exec(bindText);
    const bp::object first = CScriptEngine::ImportModule("SCENE_A");
    EXPECT_EQ(bp::extract<int>(first.attr("VERSION"))(), 1);
    // The import statement in the start-up module yields the very object that ImportModule
    // answers, so the reload in the text acts on the module the engine uses.
    EXPECT_TRUE(CScriptEngine::GetStartupModule().attr("SCENE_A") == first);
    EXPECT_FALSE(HasModule("SCENE_A"));  // no second copy as a top-level module

    std::string script = ReadFileBytes(base.File("scripts/SCENE_A.py"));
    // 11 is the length of "VERSION = 1". The new text has 13 characters, so the file's size
    // changes as well; Python by default judges cached bytecode by the source's time in whole
    // seconds and its size, and two writes within one second could otherwise look the same.
    script.replace(script.find("VERSION = 1"), 11, "VERSION = 222");
    base.Write("scripts/SCENE_A.py", script);

    CScriptEngine::Exec(bindText);
    const bp::object second = CScriptEngine::ImportModule("SCENE_A");
    // A reload runs the new source inside the existing module object, so references taken before
    // it, like first, see the new values too.
    EXPECT_TRUE(second == first);
    EXPECT_EQ(bp::extract<int>(second.attr("VERSION"))(), 222);
    EXPECT_EQ(LogText().find("[ERROR]"), std::string::npos);
}

TEST_F(ScriptEngineTest, OtherPackagesKeepAbsoluteImports) {
    Start();
    // asyncio's own modules import the standard "subprocess" beside their "asyncio.subprocess".
    CScriptEngine::Exec("import asyncio, subprocess\nSUBPROCESS = subprocess.__name__");
    EXPECT_EQ(Str(CScriptEngine::GetStartupModule().attr("SUBPROCESS")), "subprocess");
    // If the import had been resolved beside the importing module, this name would read
    // "asyncio.subprocess".
    EXPECT_EQ(Str(bp::import("asyncio.base_events").attr("subprocess").attr("__name__")), "subprocess");
    EXPECT_EQ(LogText().find("[ERROR]"), std::string::npos);
}
