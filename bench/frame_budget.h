#pragma once
// A benchmark main that also states each result as a fraction of a 60 Hz frame (16.67 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace bench {

// One line for `run`: a time per frame and its share of a 60 Hz frame, or, for an aggregate that
// is a ratio (the coefficient of variation, "_cv"), that ratio as a percentage.
inline void print_frame_budget(std::FILE* out, const benchmark::BenchmarkReporter::Run& run) {
    if (run.iterations == 0) return;
    if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate &&
        run.aggregate_unit == benchmark::kPercentage) {
        // A ratio is not accumulated over iterations: it is stored as it is.
        std::fprintf(out, "%s: %.2f%% (standard deviation over the mean)\n", run.benchmark_name().c_str(),
                     run.real_accumulated_time * 100.0);
        return;
    }
    const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
    std::fprintf(out, "%s: %.3f ms per frame = %.4f of a 60 Hz frame\n", run.benchmark_name().c_str(), seconds * 1e3,
                 seconds * 60.0);
}

class FrameBudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) print_frame_budget(stdout, r);
    }
};

inline int run_with_frame_budget(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FrameBudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

#define FRAME_BUDGET_MAIN() \
    int main(int argc, char** argv) { return bench::run_with_frame_budget(argc, argv); }
