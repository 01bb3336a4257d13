#include "engine/core/expect.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine {

void programmer_error(std::string_view message) {
    log_error("programmer error: " + std::string(message));
#ifndef NDEBUG
    // Straight to standard error as well: a test's log capture may be keeping lines off it.
    std::fprintf(stderr, "aborting on a programmer error: %.*s\n", static_cast<int>(message.size()), message.data());
    std::abort();
#endif
}

}  // namespace engine
