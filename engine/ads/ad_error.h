#pragma once
// Errors the package reports: a load that brought no ad, or a full-screen ad that could not be shown.
#include <string>

namespace engine {

namespace ad_error_code {
inline constexpr int internal = 0;
inline constexpr int invalid_request = 1;
inline constexpr int network_error = 2;
inline constexpr int no_fill = 3;
inline constexpr int ad_reused = 4;         // shown once already, or never loaded
inline constexpr int ad_expired = 5;
inline constexpr int another_ad_showing = 6;
inline constexpr int ad_destroyed = 7;
inline constexpr int app_not_in_foreground = 8;
}  // namespace ad_error_code

struct AdError {
    int code = ad_error_code::internal;
    std::string message;
    std::string domain = "engine.ads";
};

struct LoadAdError : AdError {};

inline LoadAdError no_fill_error() { return {{ad_error_code::no_fill, "No fill.", "engine.ads"}}; }
inline LoadAdError network_error() { return {{ad_error_code::network_error, "Network error.", "engine.ads"}}; }

}  // namespace engine
