/*
 * Tests the life of the script engine: the order in which Start logs its steps, the folders it
 * appends to sys.path, and the end of the interpreter together with the engine that started it.
 * Start answers no value on success and an error text on failure. A built-in module that cannot
 * register makes it fail, while a broken start-up module is logged and leaves None in its place. A
 * case that creates its own engine returns at once where RunsInThisProcess answers false; the case
 * on prints and tracebacks uses the shared interpreter instead.
 */
#include "ScriptTestSupport.h"
#include "scriptapi/ScriptModules.h"
#include "support/OwnProcess.h"
#include "support/RowName.h"

#include <gmock/gmock.h>

using namespace VE;
using namespace VE::Test;
namespace bp = boost::python;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Reads the folder back from the process, so that it is spelled as the current directory is, even
// where the temporary path leads through a symbolic link.
std::string BaseFolder() { return std::filesystem::current_path().generic_string(); }

}  // namespace

// The cases of the engine's own start and end run in a process of their own, whose interpreter
// they start with an engine of theirs.

TEST_F(ScriptEngineTest, StartsInOrderAndLogsEachStep) {
    if (!RunsInThisProcess()) return;
    CScriptEngine engine;
    ASSERT_EQ(engine.Start(Scripting::GetBuiltinModules()), std::nullopt);
    const std::string base = BaseFolder();
    const std::vector<LogEntry> log = Log();
    // The exact count also shows that a clean start logs nothing beyond the six steps checked
    // below.
    ASSERT_EQ(log.size(), 6u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[0], (LogEntry{false, "Starting Python..."}));
    // Both built-in modules register as the interpreter starts, before any script runs.
    EXPECT_EQ(log[1], (LogEntry{false, "[Script] Init python module VE..."}));
    EXPECT_EQ(log[2], (LogEntry{false, "[Script] Init python module SCENERY..."}));
    // This entry is sys.path printed as a Python list. Its beginning depends on the installed
    // Python, so the check covers the opening bracket and the three folders at the end.
    EXPECT_THAT(log[3].text, StartsWith("['"));
    EXPECT_THAT(log[3].text, EndsWith("'" + base + "', '" + base + "/lib', '" + base + "/scripts']"));
    EXPECT_EQ(log[4], (LogEntry{false, "[Python] Importing module 'pystartup'"}));
    // The start-up module's print reaches the log.
    EXPECT_EQ(log[5], (LogEntry{false, "pystartup ready"}));
    EXPECT_EQ(bp::extract<int>(CScriptEngine::GetStartupModule().attr("STARTUP_VALUE"))(), 7);
}

namespace {

// A built-in module whose registration raises.
PyObject* PyInit_broken_module() {
    // A null result with an exception set is how a module's init function tells Python that it
    // failed.
    PyErr_SetString(PyExc_RuntimeError, "cannot register");
    return nullptr;
}

}  // namespace

TEST_F(ScriptEngineTest, ABuiltinModuleWhoseRegistrationRaisesFailsTheStart) {
    if (!RunsInThisProcess()) return;
    std::vector<TBuiltinModule> modules = Scripting::GetBuiltinModules();
    // Goes in second place, between VE and SCENERY: VE still logs its line, and the missing
    // SCENERY line proves that Start stopped at the failure.
    modules.insert(modules.begin() + 1, {"broken_module", &PyInit_broken_module, "Module 'broken_module' failed"});
    ::testing::internal::CaptureStderr();
    CScriptEngine engine;
    EXPECT_EQ(engine.Start(modules), std::optional<std::string>("Module 'broken_module' failed"));
    // The Python error itself is found on stderr; the log holds just the two entries checked
    // below, and the caller gets the text given with the module.
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("RuntimeError: cannot register"));
    // Nothing after the failed module: neither the next module nor the start-up module.
    EXPECT_THAT(Log(), ElementsAre(LogEntry{false, "Starting Python..."},
                                   LogEntry{false, "[Script] Init python module VE..."}));
    EXPECT_TRUE(CScriptEngine::GetStartupModule().is_none());
}

TEST_F(ScriptEngineTest, SysPathKeepsTheDefaultsAndEndsWithTheThreeFolders) {
    if (!RunsInThisProcess()) return;
    CScriptEngine engine;
    ASSERT_EQ(engine.Start(Scripting::GetBuiltinModules()), std::nullopt);
    const std::string base = BaseFolder();
    const bp::list path(bp::import("sys").attr("path"));
    const long count = bp::len(path);
    ASSERT_GT(count, 3);
    // Python searches the path from front to back, so with the three folders at the end a standard
    // module wins over a script of the same name.
    EXPECT_EQ(bp::extract<std::string>(path[count - 3])(), base);
    EXPECT_EQ(bp::extract<std::string>(path[count - 2])(), base + "/lib");
    EXPECT_EQ(bp::extract<std::string>(path[count - 1])(), base + "/scripts");
    EXPECT_THAT(bp::extract<std::string>(path[0])(), StartsWith("/usr/lib/python3"));
    // The lib folder is importable as top-level modules.
    EXPECT_EQ(bp::extract<int>(bp::import("helper").attr("Twice")(21))(), 42);
}

TEST_F(ScriptEngineTest, PrintsAndTracebacksLandInTheLog) {
    Start();
    Mark("-- mark");
    // The second print ends without a line feed, so "partial" waits until the third print
    // completes the line, and both arrive as one entry.
    CScriptEngine::Exec("print('hello', 42)\nprint('partial', end='')\nprint(' line')");
    // Text on stderr is an ordinary entry, not an error. In the script error below, the heading
    // alone carries the error flag, and the traceback lines follow as ordinary entries.
    CScriptEngine::Exec("import sys\nsys.stderr.write('to stderr\\n')");
    CScriptEngine::Exec("raise ValueError('bad value')");
    EXPECT_THAT(LogAfter("-- mark"),
                ElementsAre(LogEntry{false, "hello 42"}, LogEntry{false, "partial line"},
                            LogEntry{false, "to stderr"},
                            LogEntry{true, "Script error in CScriptEngine.ExecScript: raise ValueError('bad value')"},
                            LogEntry{false, "Traceback (most recent call last):"},
                            LogEntry{false, "  File \"<string>\", line 1, in <module>"},
                            LogEntry{false, "ValueError: bad value"}));
}

// One way for the start-up module to fail. The source replaces pystartup.py before the engine
// starts, and lastTracebackLine needs to match just the beginning, so the row SyntaxError does not
// depend on Python's wording.
struct BrokenStartup {
    const char* name;
    const char* source;  // null: no start-up module at all
    const char* lastTracebackLine;
};

class BrokenStartupTest : public ScriptEngineTest, public ::testing::WithParamInterface<BrokenStartup> {};

TEST_P(BrokenStartupTest, IsLoggedAndTheEngineGoesOn) {
    if (!RunsInThisProcess()) return;
    const BrokenStartup& row = GetParam();
    if (row.source)
        base.Write("scripts/pystartup.py", row.source);
    else
        std::filesystem::remove(base.File("scripts/pystartup.py"));
    CScriptEngine engine;
    // The start counts as a success: a broken start-up module is not a reason to refuse the
    // engine.
    ASSERT_EQ(engine.Start(Scripting::GetBuiltinModules()), std::nullopt);

    EXPECT_TRUE(CScriptEngine::GetStartupModule().is_none());
    const std::vector<LogEntry> log = LogAfter("[Python] Importing module 'pystartup'");
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), (LogEntry{true, "Script error in ImportModule_Original(pystartup)"}));
    // The fatal error is the last entry, so the traceback ends one before it. With the heading in
    // front, that makes the minimum of three entries asserted above.
    EXPECT_THAT(log[log.size() - 2].text, StartsWith(row.lastTracebackLine));
    EXPECT_EQ(log.back(), (LogEntry{true, "Fatal error: Module import failed. Read log."}));

    // Every Exec now fails at the start-up module's namespace, is logged, and the game goes on.
    Mark("-- exec");
    CScriptEngine::Exec("x = 1");
    const std::vector<LogEntry> exec = LogAfter("-- exec");
    ASSERT_FALSE(exec.empty());
    EXPECT_EQ(exec.front(), (LogEntry{true, "Script error in CScriptEngine.ExecScript: x = 1"}));
    EXPECT_THAT(exec.back().text, StartsWith("AttributeError: 'NoneType' object has no attribute '__dict__'"));
    // Scene modules do not depend on the start-up module and can still be imported.
    EXPECT_FALSE(CScriptEngine::ImportModule("SCENE_A").is_none());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenStartupTest,
    ::testing::Values(BrokenStartup{"Missing", nullptr, "ModuleNotFoundError: No module named 'scripts.pystartup'"},
                      BrokenStartup{"Raises", "raise RuntimeError('start-up broke')\n",
                                    "RuntimeError: start-up broke"},
                      BrokenStartup{"SyntaxError", "def broken(:\n    pass\n", "SyntaxError: "}),
    VE::Test::RowName());

TEST_F(ScriptEngineTest, FinalisesOnceAndNeverStartsAgain) {
    if (!RunsInThisProcess()) return;
    // Held in an optional so that the test can destroy the engine at a chosen point and look at
    // the interpreter afterwards.
    std::optional<CScriptEngine> engine(std::in_place);
    ASSERT_EQ(engine->Start(Scripting::GetBuiltinModules()), std::nullopt);
    EXPECT_TRUE(Py_IsInitialized());
    {
        // A second engine: its start fails for the caller to report, and it ends nothing.
        CScriptEngine second;
        Mark("-- second");
        EXPECT_EQ(second.Start(Scripting::GetBuiltinModules()),
                  std::optional<std::string>("ScriptEngine: Python can be started only once per process"));
    }
    // The second engine has been destroyed by now, and the interpreter still runs: an engine that
    // did not start it must not end it.
    EXPECT_TRUE(Py_IsInitialized());
    EXPECT_TRUE(LogAfter("-- second").empty());
    engine.reset();
    EXPECT_FALSE(Py_IsInitialized());

    CScriptEngine again;
    // The interpreter is no longer initialised here, yet the start is refused, so the refusal
    // cannot rest on Py_IsInitialized alone; that a start has happened has to be remembered for
    // the rest of the process.
    EXPECT_EQ(again.Start(Scripting::GetBuiltinModules()),
              std::optional<std::string>("ScriptEngine: Python can be started only once per process"));
    EXPECT_FALSE(Py_IsInitialized());
}
