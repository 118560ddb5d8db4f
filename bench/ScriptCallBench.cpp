// The cost of one guarded handler call from the engine into a scene script's method, against
// a bare PyObject_CallMethod of the same method. Prints both figures and their ratio.

#include "core/LogWriter.h"
#include "script/ScriptCallback.h"
#include "script/ScriptEngine.h"
#include "script/ScriptError.h"
#include "scriptapi/ScriptModules.h"
#include "support/TempDir.h"

#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

namespace bp = boost::python;

namespace {

bp::object* g_scene = nullptr;

void BM_GuardedHandlerCall(benchmark::State& state) {
    VE::CScriptCallback callback;
    callback.Bind(*g_scene, "SCENE_SETUP");
    for (auto _ : state) {
        const bool ok = VE::GuardScriptCall("Scene.OnSceneLoad", [&] { callback.Call(*g_scene); });
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_GuardedHandlerCall);

void BM_BarePyObjectCallMethod(benchmark::State& state) {
    for (auto _ : state) {
        PyObject* result = PyObject_CallMethod(g_scene->ptr(), "SCENE_SETUP", nullptr);
        benchmark::DoNotOptimize(result);
        Py_XDECREF(result);
    }
}
BENCHMARK(BM_BarePyObjectCallMethod);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    VE::Test::TempDir base;
    base.Write("scripts/__init__.py", "");
    base.Write("scripts/pystartup.py", "");
    base.Write("scripts/BENCH_SCENE.py",
               "class BENCH_SCENE:\n"
               "    def __init__(self, layer):\n"
               "        self.count = 0\n"
               "    def SCENE_SETUP(self):\n"
               "        self.count += 1\n");
    std::filesystem::current_path(base.Path());
    VE::CreateLogWriters(base.Path(), "AppLog.html", "QuestLog.html");

    std::optional<VE::CScriptEngine> engine(std::in_place);
    if (const std::optional<std::string> failure = engine->Start(VE::Scripting::GetBuiltinModules())) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        return 1;
    }
    bp::object scene = VE::CScriptEngine::ImportModule("BENCH_SCENE").attr("BENCH_SCENE")(0);
    g_scene = &scene;

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double guarded = reporter.CpuTime("BM_GuardedHandlerCall");
    const double bare = reporter.CpuTime("BM_BarePyObjectCallMethod");
    if (guarded > 0 && bare > 0)
        std::printf("guarded handler call %.1f ns, bare PyObject_CallMethod %.1f ns, ratio %.2f (target <= 1.5)\n",
                    guarded, bare, guarded / bare);

    g_scene = nullptr;
    scene = bp::object();
    engine.reset();
    std::filesystem::current_path("/");
    benchmark::Shutdown();
    return 0;
}
