// Cost on the main thread of a preferences flush: the level-completion writes (a handful of keys)
// and a larger batch, each committed durably in one transaction.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/frame_budget.h"
#include "engine/prefs/preferences_store.h"

namespace {

void BM_PrefsFlush(benchmark::State& state) {
    std::string pattern = "/tmp/schoolday-bench-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern.data());
    {
        engine::PreferencesStore store(dir / engine::preferences_file_name);
        const int keys = static_cast<int>(state.range(0));
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int k = 0; k < keys; ++k) store.set_int("key" + std::to_string(k), round);
            store.flush();
        }
        state.counters["keys"] = keys;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsFlush)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

FRAME_BUDGET_MAIN()
