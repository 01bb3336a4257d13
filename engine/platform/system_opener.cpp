/*
 * Spawns the opener program and keeps each child's pid and address until waitpid reports on it.
 * launch() reaps first, so finished children are also collected where nothing else calls reap().
 */
#include "engine/platform/system_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/url_filter.h"

extern char** environ;

namespace engine {

SystemOpener::~SystemOpener() { reap(); }

bool SystemOpener::launch(std::string_view address) {
    reap();
    // A string_view need not end in a null byte, which argv entries require.
    std::string arg(address);
    char* argv[] = {program_.data(), arg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) below instead of errno.
    const int rc = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log_error("cannot start " + program_ + " to open " + printable(address) + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back({pid, std::move(arg)});
    return true;
}

void SystemOpener::reap() {
    std::erase_if(children_, [this](const Child& child) {
        int status = 0;
        pid_t r;
        // WNOHANG yields 0 while the child still runs, which keeps its entry for a later call.
        do r = waitpid(child.pid, &status, WNOHANG);
        while (r < 0 && errno == EINTR);
        // A child killed by signal 9 is logged as status 137 (128 + 9).
        if (r == child.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            log_error(program_ + " failed to open " + printable(child.address) + " (status " +
                      std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + ")");
        return r != 0;  // ended, or no longer our child
    });
}

}  // namespace engine
