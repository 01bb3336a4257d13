#pragma once
// The wall clock as the game sees it: a local date and time to the second. Only the rating prompt
// reads it. Tests (and deterministic runs) fix it and move it by hand; otherwise it follows the
// system's local time.
//
// Text form, written to and read back from the saved state: "MM/DD/YYYY HH:MM:SS", month first,
// 24-hour, every field zero-padded ("12/22/2026 21:56:13"). Parsing is strict: exactly that shape,
// a real calendar date, hour 0-23, minute and second 0-59; nothing before or after it.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace game {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

std::string format_date_time(const LocalDateTime& t);
std::optional<LocalDateTime> parse_date_time(std::string_view text);

// Seconds from `from` to `to` as wall-clock readings (no time-zone or daylight-saving shifts):
// negative when `to` is earlier.
long long seconds_between(const LocalDateTime& from, const LocalDateTime& to);
LocalDateTime add_seconds(const LocalDateTime& t, long long seconds);

class WallClock : public engine::Service {
public:
    WallClock() = default;
    explicit WallClock(engine::World&) {}

    LocalDateTime now() const;

    // Fixes the clock at `t` until use_system_time(); advance() moves a fixed clock (either way).
    void set(const LocalDateTime& t) { fixed_ = t; }
    void advance(std::chrono::seconds by);
    void use_system_time() { fixed_.reset(); }
    bool is_fixed() const { return fixed_.has_value(); }

private:
    std::optional<LocalDateTime> fixed_;
};

}  // namespace game
