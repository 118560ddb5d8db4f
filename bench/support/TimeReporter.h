#pragma once
// Google Benchmark's usual table, plus each benchmark's time per iteration kept by function
// name (the median of its repetitions when it was repeated), so that a program can close with
// the figures and ratios its targets are stated in.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace VE::Bench {

class CTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With repetitions the median stands for the benchmark; without, its one run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            else if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Time per iteration in the benchmark's own unit; 0 when it did not run.
    double RealTime(const std::string& name) const { return Find(name).real; }
    double CpuTime(const std::string& name) const { return Find(name).cpu; }

private:
    struct TTimes {
        double real = 0, cpu = 0;
    };
    TTimes Find(const std::string& name) const {
        if (const auto median = m_medians.find(name); median != m_medians.end()) return median->second;
        const auto it = m_times.find(name);
        return it == m_times.end() ? TTimes{} : it->second;
    }

    std::map<std::string, TTimes> m_times;
    std::map<std::string, TTimes> m_medians;
};

}  // namespace VE::Bench
