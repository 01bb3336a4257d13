#include "app/run.h"

#include <cstdio>

#include "app/headless_run.h"

namespace app {

int run(const Options& options) {
    // The window comes with the desktop front-end; until a display is asked for, every run is headless.
    return run_headless(options);
}

}  // namespace app
