// A bound widget method called from a script (w.SetAlphaF(0.5): the reference's check that the
// widget still exists, the argument conversion and the widget's own setter), against a bare
// binding-library call of an empty C++ function with the same arguments in the same
// interpreter. Both run in the same Python loop of 1000 calls. Target: within 1.5x.

#include "scenery/Widget.h"
#include "scriptapi/ScriptRef.h"

#include "support/ScriptBench.h"
#include "support/TimeReporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace bp = boost::python;

namespace {

constexpr int kCallsPerLoop = 1000;

struct TCallers {
    bp::object widgetLoop, floorLoop, widget, floor, range;
};
TCallers* g_callers = nullptr;

// The fair floor: the binding library's dispatch of the same two arguments (an object passed
// through, a float converted) into a function that does nothing.
void Empty(const bp::object& /*widget*/, float /*value*/) {}

void BM_WidgetSetAlphaF(benchmark::State& state) {
    for (auto _ : state) g_callers->widgetLoop(g_callers->widget, g_callers->range);
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}
BENCHMARK(BM_WidgetSetAlphaF)->MeasureProcessCPUTime();

void BM_BareEmptyBinding(benchmark::State& state) {
    for (auto _ : state) g_callers->floorLoop(g_callers->floor, g_callers->widget, g_callers->range);
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}
BENCHMARK(BM_BareEmptyBinding)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    VE::Bench::Initialize(&argc, argv);
    VE::Test::TempDir base;
    std::optional<VE::CScriptEngine> engine;
    if (!VE::Bench::StartScriptEngine(base, engine)) return 1;
    auto widget = std::make_shared<VE::CWidget>(nullptr, "Widget");
    std::optional<TCallers> callers(std::in_place);
    {
        bp::import("scenery");  // registers the widget class
        bp::dict names;
        bp::exec("def widget_loop(w, r):\n    for _ in r:\n        w.SetAlphaF(0.5)\n"
                 "def floor_loop(f, w, r):\n    for _ in r:\n        f(w, 0.5)\n",
                 names, names);
        callers->widgetLoop = names["widget_loop"];
        callers->floorLoop = names["floor_loop"];
        callers->widget = bp::object(VE::Scripting::WatchRef(widget.get()));
        callers->floor = bp::make_function(&Empty);
        callers->range = bp::eval(("range(" + std::to_string(kCallsPerLoop) + ")").c_str());
    }
    g_callers = &*callers;

    VE::Bench::CTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("bound widget method (owner check) vs bare binding call of an empty function",
                        "BM_WidgetSetAlphaF", "BM_BareEmptyBinding", 1.5);

    g_callers = nullptr;
    callers.reset();
    engine.reset();
    std::filesystem::current_path("/");
    benchmark::Shutdown();
    return 0;
}
