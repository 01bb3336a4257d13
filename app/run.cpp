/*
 * Hands the options to the headless or window run and returns its exit code.
 */
#include "app/run.h"

#include "app/headless_run.h"
#include "app/window_run.h"

namespace app {

int run(const Options& options) {
    if (options.headless) return run_headless(options);
    return run_window(options);
}

}  // namespace app
