/*
 * Checks the exact text that print_frame_budget writes for a benchmark run. run_of builds a run by
 * hand, line_for catches what is printed for it in memory, and the test compares the two strings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/frame_budget.h"

namespace {

using BenchRun = benchmark::BenchmarkReporter::Run;

std::string line_for(const BenchRun& run) {
    char* buffer = nullptr;
    std::size_t size = 0;
    // The stream sets buffer and size when it is flushed or closed, so they are read after fclose.
    // The caller owns the buffer and must free it once the text is copied.
    std::FILE* out = open_memstream(&buffer, &size);
    bench::print_frame_budget(out, run);
    std::fclose(out);
    std::string line(buffer, size);
    std::free(buffer);
    return line;
}

// A null aggregate leaves the run as a plain measurement, with no aggregate name or unit set.
BenchRun run_of(const char* aggregate, benchmark::StatisticUnit unit, double accumulated, benchmark::IterationCount iterations) {
    BenchRun run;
    run.run_name.function_name = "BM_Frame";
    run.iterations = iterations;
    run.real_accumulated_time = accumulated;
    if (aggregate) {
        run.run_type = BenchRun::RT_Aggregate;
        run.aggregate_name = aggregate;
        run.aggregate_unit = unit;
    }
    return run;
}

TEST(BenchFrameBudget, TimesReadAsMillisecondsPerFrameAndTheSpreadAsAPercentage) {
    struct Case {
        BenchRun run;
        const char* line;
    };
    // A 60 Hz frame lasts 16.667 ms, so 2 s / 1000 = 2 ms is 0.12 of it, and 0.04 s / 5 = 8 ms is
    // 0.48.
    const Case cases[] = {
        // 1000 frames in 2 s.
        {run_of(nullptr, benchmark::kTime, 2.0, 1000), "BM_Frame: 2.000 ms per frame = 0.1200 of a 60 Hz frame\n"},
        // A mean over 5 repetitions comes scaled to 5 "iterations".
        {run_of("mean", benchmark::kTime, 0.04, 5), "BM_Frame_mean: 8.000 ms per frame = 0.4800 of a 60 Hz frame\n"},
        // The coefficient of variation is a ratio, whatever the number of repetitions.
        {run_of("cv", benchmark::kPercentage, 0.032, 5), "BM_Frame_cv: 3.20% (standard deviation over the mean)\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(line_for(c.run), c.line);
    // With zero iterations there is no per-frame time to divide out, so the expected output is
    // empty.
    EXPECT_EQ(line_for(run_of(nullptr, benchmark::kTime, 1.0, 0)), "") << "a run that never ran says nothing";
}

}  // namespace
