#pragma once
// The script interpreter of a test program. It starts once per process and is finalised only
// when the program's cases are over, so every script case of the program uses the same one:
// the first case that asks starts it (over a base folder of its own), and each case has it over
// the base folder that is its current directory, as CScriptEngine::Start would give it (the
// folder, its "lib" and its "scripts" at the end of sys.path; the folder's start-up module run
// into the engine's start-up module, a failure logged as start-up logs it) until it hands it
// back as it found it: no module of its folder kept, the start-up module empty, sys.path, the
// standard streams, the built-in modules, __main__ and the builtins as they were, and the
// garbage collected while what the case's script objects point at still exists. A case that
// starts or ends the interpreter itself needs a process of its own (support/OwnProcess.h).
// Needs ve_script and ve_scriptapi.

#include "script/ScriptEngine.h"
#include "script/ScriptError.h"
#include "scriptapi/ScriptModules.h"
#include "support/TempDir.h"

#include <boost/python.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace VE::Test {

class CScriptInterpreter {
public:
    // Over the current directory; started first when this process has not started it.
    static void Attach() {
        State& state = Get();
        if (!state.engine) Start(state);
        if (!state.shared) {
            ADD_FAILURE() << "no shared interpreter: another case of this process started its own";
            return;
        }
        try {
            state.shared->attr("attach")(CScriptEngine::GetStartupModule(),
                                         std::filesystem::current_path().generic_string());
        } catch (const boost::python::error_already_set&) {
            ReportScriptError("ImportModule_Original(pystartup)");
        }
    }
    // Back as the case found it.
    static void Detach() {
        State& state = Get();
        if (!state.shared) return;
        const std::string failure =
            boost::python::extract<std::string>(state.shared->attr("detach")(CScriptEngine::GetStartupModule()));
        if (!failure.empty()) ADD_FAILURE() << "the interpreter could not be put back:\n" << failure;
    }

private:
    // What the cases change, and how it is put back.
    static constexpr const char* kSource = R"(
import gc, importlib, sys, traceback

class Shared:
    def __init__(self, base, modules):
        self.base = base
        self.path = list(sys.path)
        self.streams = (sys.stdout, sys.stderr)
        self.modules = {name: dict(sys.modules[name].__dict__) for name in modules + ['__main__', 'builtins']}

    def attach(self, startup, base):
        self.base = base
        sys.path[:] = self.path[:-3] + [base, base + '/lib', base + '/scripts']
        importlib.invalidate_caches()
        sys.modules[startup.__name__] = startup
        import scripts
        importlib.reload(startup)

    def detach(self, startup):
        try:
            self.put_back(startup)
            return ''
        except BaseException:
            return traceback.format_exc()

    def put_back(self, startup):
        for name, module in list(sys.modules.items()):
            folder = getattr(module, '__file__', None) or ''
            if name == 'scripts' or name.startswith('scripts.') or folder.startswith(self.base + '/'):
                del sys.modules[name]
        name = startup.__name__
        startup.__dict__.clear()
        startup.__dict__['__name__'] = name
        for name, saved in self.modules.items():
            names = sys.modules[name].__dict__
            for gone in [key for key in names if key not in saved]:
                del names[gone]
            names.update(saved)
        sys.stdout, sys.stderr = self.streams
        sys.path[:] = self.path
        gc.collect()
)";

    struct State {
        std::optional<CScriptEngine> engine;
        std::optional<boost::python::object> shared;
        std::optional<TempDir> base;  // the folder the interpreter started over
    };
    static State& Get() {
        static State state;
        return state;
    }

    // Over a base folder whose start-up module is empty; every case's is run in its place.
    static void Start(State& state) {
        state.base.emplace();
        state.base->Write("scripts/__init__.py", "");
        state.base->Write("scripts/pystartup.py", "");
        const std::filesystem::path current = std::filesystem::current_path();
        std::filesystem::current_path(state.base->Path());
        state.engine.emplace();
        const std::optional<std::string> failure = state.engine->Start(Scripting::GetBuiltinModules());
        std::filesystem::current_path(current);
        ASSERT_EQ(failure, std::nullopt) << "the interpreter was started before, not by the shared one";
        namespace bp = boost::python;
        bp::dict names;
        bp::exec(kSource, names, names);
        bp::list modules;
        for (const TBuiltinModule& module : Scripting::GetBuiltinModules()) modules.append(module.name);
        state.shared = names["Shared"](state.base->Path(), modules);
        ::testing::AddGlobalTestEnvironment(new CFinalisation);
        Detach();  // the start's own folder goes like a case's
    }

    // Finalises the interpreter once the program's cases are over.
    class CFinalisation : public ::testing::Environment {
    public:
        void TearDown() override {
            State& state = Get();
            state.shared.reset();
            state.engine.reset();
            state.base.reset();
        }
    };
};

}  // namespace VE::Test
