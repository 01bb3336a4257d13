/*
 * Does date arithmetic by turning calendar fields into a count of seconds since 1970 and back, and
 * reads and writes the text form. The local reading is counted as if it were UTC, so each day has
 * exactly 86400 seconds. WallClock returns its fixed reading when it has one and otherwise asks
 * the system on each call.
 */
#include "game/core/clock.h"

#include <cstdio>
#include <ctime>

namespace game {
namespace {

std::chrono::sys_seconds to_seconds(const LocalDateTime& t) {
    using namespace std::chrono;
    const sys_days days{year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)}};
    return days + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

LocalDateTime from_seconds(std::chrono::sys_seconds s) {
    using namespace std::chrono;
    // Rounds down, not toward zero, so readings before 1970 keep a non-negative time of day: -1
    // second becomes 12/31/1969 23:59:59.
    const sys_days days = floor<std::chrono::days>(s);
    const year_month_day ymd{days};
    const hh_mm_ss hms{s - days};
    return {static_cast<int>(ymd.year()),          static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count())};
}

// `width` decimal digits at text[at...], or -1.
int digits(std::string_view text, std::size_t at, std::size_t width) {
    int value = 0;
    // There is no bounds check here; the caller must have made sure that at + width stays inside
    // the text.
    for (std::size_t k = at; k < at + width; ++k) {
        if (text[k] < '0' || text[k] > '9') return -1;
        value = value * 10 + (text[k] - '0');
    }
    return value;
}

}  // namespace

std::string format_date_time(const LocalDateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                  t.second);
    return buf;
}

std::optional<LocalDateTime> parse_date_time(std::string_view text) {
    // MM/DD/YYYY HH:MM:SS
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    LocalDateTime t{digits(text, 6, 4), digits(text, 0, 2), digits(text, 3, 2),
                    digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2)};
    if (t.year < 0 || t.month < 0 || t.day < 0 || t.hour < 0 || t.minute < 0 || t.second < 0) return std::nullopt;
    // The negative values are gone by now, which the casts to unsigned rely on. ok() knows month
    // lengths and leap years, so 02/29/2023 is refused and 02/29/2024 accepted.
    const std::chrono::year_month_day ymd{std::chrono::year{t.year} / static_cast<unsigned>(t.month) /
                                          static_cast<unsigned>(t.day)};
    if (!ymd.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

long long seconds_between(const LocalDateTime& from, const LocalDateTime& to) {
    return (to_seconds(to) - to_seconds(from)).count();
}

LocalDateTime add_seconds(const LocalDateTime& t, long long seconds) {
    return from_seconds(to_seconds(t) + std::chrono::seconds{seconds});
}

LocalDateTime WallClock::now() const {
    if (fixed_) return *fixed_;
    const std::time_t raw = std::time(nullptr);
    std::tm local{};
    localtime_r(&raw, &local);
    // tm_year counts from 1900 and tm_mon from 0. A leap second, reported as 60, becomes 59 so
    // that the formatted reading can be parsed again.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

// On a clock that follows the system this also fixes it, at the current reading plus `by`.
void WallClock::advance(std::chrono::seconds by) { fixed_ = add_seconds(now(), by.count()); }

}  // namespace game
