#pragma once
// A benchmark main that also states each result as a fraction of a 60 Hz frame (16.67 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

namespace bench {

class FrameBudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.iterations == 0) continue;
            const double seconds = r.real_accumulated_time / static_cast<double>(r.iterations);
            std::printf("%s: %.3f ms per frame = %.4f of a 60 Hz frame\n", r.benchmark_name().c_str(), seconds * 1e3,
                        seconds * 60.0);
        }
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
