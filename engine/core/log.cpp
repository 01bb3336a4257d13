/*
 * Writes log lines to standard error and passes them to registered listeners, using one
 * process-wide state guarded by a mutex. LogCapture is a listener tied to an object's lifetime: it
 * records lines until destroyed and, when quiet, keeps them off standard error meanwhile.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogListener>> listeners;
    int next_id = 1;
    // A count, so captures can overlap: with two quiet ones alive, destroying one leaves 1 and
    // output stays off.
    int quiet_count = 0;
};

LogState& state() {
    // Built on first use, so logging also works from static initialisers in other files.
    static LogState s;
    return s;
}

}  // namespace

void log_line(LogLevel level, std::string_view line) {
    LogState& s = state();
    std::vector<LogListener> listeners;
    bool quiet;
    {
        std::lock_guard lock(s.mutex);
        quiet = s.quiet_count > 0;
        // Copied so that listeners run without the lock; one that logs or removes itself would
        // otherwise lock the same mutex twice.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    if (!quiet) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", level == LogLevel::Info ? "info" : "error",
                     static_cast<int>(line.size()), line.data());
    }
    LogLine entry{level, std::string(line)};
    for (auto& l : listeners) l(entry);
}

void log_info(std::string_view line) { log_line(LogLevel::Info, line); }
void log_error(std::string_view line) { log_line(LogLevel::Error, line); }

int add_log_listener(LogListener listener) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.next_id++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void remove_log_listener(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    listener_id_ = add_log_listener([this](const LogLine& l) { lines_.push_back(l); });
    if (quiet_) {
        std::lock_guard lock(state().mutex);
        ++state().quiet_count;
    }
}

LogCapture::~LogCapture() {
    // The listener writes to lines_ through this, so it is unregistered before the members are
    // destroyed.
    remove_log_listener(listener_id_);
    if (quiet_) {
        std::lock_guard lock(state().mutex);
        --state().quiet_count;
    }
}

bool LogCapture::contains(std::string_view fragment, LogLevel level) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
