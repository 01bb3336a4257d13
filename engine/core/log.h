#pragma once
// Process-wide log: info and error lines to standard error. Tests capture the lines with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

void log_info(std::string_view line);
void log_error(std::string_view line);
void log_line(LogLevel level, std::string_view line);

// Extra listeners (the transcript, for instance) see every line; the returned id removes one.
using LogListener = std::function<void(const LogLine&)>;
int add_log_listener(LogListener listener);
void remove_log_listener(int id);

// While alive, lines are recorded here as well; `quiet` keeps them off standard error.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment, LogLevel level) const;
    bool contains(std::string_view fragment) const;

private:
    std::vector<LogLine> lines_;
    int listener_id_;
    bool quiet_;
};

}  // namespace engine
