#pragma once
// Starts the desktop's opener program on an address: no shell, the address as its one argument,
// standard input from /dev/null. The caller never waits: reap() collects children that have ended.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

class SystemOpener {
public:
    explicit SystemOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SystemOpener();  // reaps what has ended; the rest are left to init once this process exits
    SystemOpener(const SystemOpener&) = delete;
    SystemOpener& operator=(const SystemOpener&) = delete;

    // Looked up on PATH unless it contains a slash.
    void set_program(std::string program) { program_ = std::move(program); }
    const std::string& program() const { return program_; }

    // False (with an error logged) when the program could not be started.
    bool launch(std::string_view address);
    // Non-blocking: collects every child that has exited; a failure exit status is logged.
    void reap();
    std::size_t running() const { return children_.size(); }

private:
    std::string program_;
    struct Child {
        pid_t pid;
        std::string address;
    };
    std::vector<Child> children_;
};

}  // namespace engine
