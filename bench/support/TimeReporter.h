#pragma once
// Google Benchmark's table, plus the medians of each benchmark's repetitions kept by function
// name, so that a program can close with the figures and ratios its targets are stated in.
// A single run swings with the machine's load and with what ran before it: the figures are
// medians of repetitions run in random interleaved order, in wall time and in the processor
// time of the whole process (register each benchmark with MeasureProcessCPUTime, so that
// the threads a library starts count too).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace VE::Bench {

// Google Benchmark's Initialize with these defaults unless the command line sets them: 9
// repetitions, randomly interleaved.
inline void Initialize(int* argc, char** argv) {
    static std::vector<std::string> defaults = {"--benchmark_repetitions=9",
                                                "--benchmark_enable_random_interleaving=true"};
    static std::vector<char*> args;
    args.assign(argv, argv + *argc);
    for (std::string& flag : defaults) {
        const std::string name = flag.substr(0, flag.find('=') + 1);
        const bool given = std::any_of(argv + 1, argv + *argc, [&](const char* arg) {
            return std::strncmp(arg, name.c_str(), name.size()) == 0;
        });
        if (!given) args.insert(args.begin() + 1, flag.data());
    }
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::ReportUnrecognizedArguments(count, args.data());
}

class CTimeReporter : public benchmark::ConsoleReporter {
public:
    // Keeps every repetition; shows single runs, or only the aggregates of repeated ones.
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                TTimes& times = m_times[run.run_name.function_name];
                times.real.push_back(run.GetAdjustedRealTime());
                times.cpu.push_back(run.GetAdjustedCPUTime());
                times.unit = run.time_unit;
            }
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1 || run.error_occurred) shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    // Median time per iteration in the benchmark's own unit; 0 when it did not run.
    double RealTime(const std::string& name) const { return Median(Find(name).real); }
    double CpuTime(const std::string& name) const { return Median(Find(name).cpu); }
    const char* Unit(const std::string& name) const { return benchmark::GetTimeUnitString(Find(name).unit); }

    // One line: both medians of the benchmark and of its floor, and their ratios in wall and
    // in processor time against the target (none when 0). Nothing when either did not run.
    void PrintRatio(const char* what, const std::string& name, const std::string& floor, double target) const {
        const double real = RealTime(name), cpu = CpuTime(name);
        const double floorReal = RealTime(floor), floorCpu = CpuTime(floor);
        if (real <= 0 || cpu <= 0 || floorReal <= 0 || floorCpu <= 0) return;
        // Both in seconds: the two may be registered with different units.
        const double toSeconds = 1 / benchmark::GetTimeUnitMultiplier(Find(name).unit);
        const double floorToSeconds = 1 / benchmark::GetTimeUnitMultiplier(Find(floor).unit);
        const double wallRatio = real * toSeconds / (floorReal * floorToSeconds);
        const double cpuRatio = cpu * toSeconds / (floorCpu * floorToSeconds);
        std::printf("%s: %.4g %s wall, %.4g %s process; floor %.4g %s wall, %.4g %s process; "
                    "ratio %.2f wall, %.2f process",
                    what, real, Unit(name), cpu, Unit(name), floorReal, Unit(floor), floorCpu, Unit(floor), wallRatio,
                    cpuRatio);
        if (target > 0)
            std::printf(" (target <= %.2f: %s)", target, Verdict(wallRatio <= target, cpuRatio <= target));
        std::printf("\n");
    }

private:
    struct TTimes {
        std::vector<double> real, cpu;
        benchmark::TimeUnit unit = benchmark::kNanosecond;
    };

    static const char* Verdict(bool wall, bool process) {
        if (wall && process) return "met";
        if (wall) return "met in wall time only";
        if (process) return "met in processor time only";
        return "MISSED";
    }
    static double Median(std::vector<double> values) {
        if (values.empty()) return 0;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }
    const TTimes& Find(const std::string& name) const {
        static const TTimes kNone;
        const auto it = m_times.find(name);
        return it == m_times.end() ? kNone : it->second;
    }

    std::map<std::string, TTimes> m_times;
};

}  // namespace VE::Bench
