#pragma once
// How the offline ad network answers: per format (or per ad unit) whether loads fill, after what
// delay, whether shows fail, how long ads stay showable and what rewarded ads grant.
#include <optional>
#include <string>

#include "engine/ads/ad_error.h"
#include "engine/ads/ad_value.h"

namespace engine {

// How the network as a whole answers loads, beneath scripted outcomes: Fill leaves each load to its
// behaviour's `fill`; Fail fails every load with a network error, as with no connection; Flaky
// fails about one load in three with a network error, drawn from a seed in the order of the loads.
enum class AdFillMode { Fill, Fail, Flaky };

// A full-screen ad offers its close button within this many seconds of opening, whatever the
// behaviour says: a rewarded ad's watch time is capped at it.
inline constexpr double max_close_delay_seconds = 5.0;

// A delay in unscaled seconds and frames; both must have passed. Answers always come at least one
// frame later, so `frames` below 1 counts as 1.
struct AdLatency {
    double seconds = 0.0;
    int frames = 1;
};

struct AdBehaviour {
    bool fill = true;
    LoadAdError load_error = no_fill_error();  // delivered when `fill` is false
    AdLatency latency;
    std::optional<AdError> show_error;         // full-screen shows fail with it when set
    double expiry_seconds = 3600.0;            // full-screen ads; 0 never expires
    double watch_seconds = 5.0;                // rewarded: watch time before the reward and close button,
                                               // at most max_close_delay_seconds
    Reward reward;
    AdValue value{1000, "USD", AdValue::Precision::Estimated};
    std::string click_address = "https://ads.example/offline-test-ad";  // where a tap on the ad leads
};

struct AdapterConfig {
    std::string name;
    bool ready = true;
    std::string description;
    int latency_ms = 0;
};

}  // namespace engine
