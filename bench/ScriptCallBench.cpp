// The cost of one guarded handler call from the engine into a scene script's method, against
// a bare call of the same method through the interpreter's own fastest route. Prints both
// figures and their ratio. Target: within 1.5x.

#include "script/ScriptCallback.h"
#include "script/ScriptEngine.h"
#include "script/ScriptError.h"

#include "support/ScriptBench.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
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
BENCHMARK(BM_GuardedHandlerCall)->MeasureProcessCPUTime();

// The fair floor: the method found by a name interned once and called without a bound
// method object, which is how the handler slot calls it, without the guard and the slot.
void BM_BareVectorcallMethod(benchmark::State& state) {
    PyObject* const name = PyUnicode_InternFromString("SCENE_SETUP");
    PyObject* const stack[] = {g_scene->ptr()};
    for (auto _ : state) {
        PyObject* result = PyObject_VectorcallMethod(name, stack, 1, nullptr);
        benchmark::DoNotOptimize(result);
        Py_XDECREF(result);
    }
    Py_DECREF(name);
}
BENCHMARK(BM_BareVectorcallMethod)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    VE::Test::TempDir base;
    base.Write("scripts/BENCH_SCENE.py",
               "class BENCH_SCENE:\n"
               "    def __init__(self, layer):\n"
               "        self.count = 0\n"
               "    def SCENE_SETUP(self):\n"
               "        self.count += 1\n");
    std::optional<VE::CScriptEngine> engine;
    if (!VE::Bench::StartScriptEngine(base, engine)) return 1;
    bp::object scene = VE::CScriptEngine::ImportModule("BENCH_SCENE").attr("BENCH_SCENE")(0);
    g_scene = &scene;

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("guarded handler call vs bare PyObject_VectorcallMethod", "BM_GuardedHandlerCall",
                        "BM_BareVectorcallMethod", 1.5);

    g_scene = nullptr;
    scene = bp::object();
    engine.reset();
    std::filesystem::current_path("/");
    benchmark::Shutdown();
    return 0;
}
