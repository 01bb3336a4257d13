/*
 * Always fails after printing a message, leaving the frame count and time untouched.
 */
#include <cstdio>

#include "bench/standin_window.h"

namespace bench {

bool run_standin_window(engine::World&, long long&, double&) {
    std::fprintf(stderr, "standin: this build has no window backend\n");
    return false;
}

}  // namespace bench
