#pragma once
// Package entry point: initialisation with a status per adapter, and the request configuration.
#include <functional>
#include <map>
#include <string>

#include "engine/ads/ad_request.h"
#include "engine/core/world.h"

namespace engine {

// Asked before a tap on an ad leads out of the app to the ad's address: the gate calls `answer`
// once, true to go on to the address, false to stay. While it asks, a full-screen ad steps aside
// (not drawn, taking no taps) so the gate can be seen and answered.
using AdClickGate = std::function<void(std::function<void(bool go)> answer)>;

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State state = State::NotReady;
    std::string description;
    int latency_ms = 0;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;  // by adapter name
    bool any_ready() const;
};

class MobileAds {
public:
    // The callback runs in a later frame's Input phase. Ads may be loaded before it has run.
    static void initialize(World& world, std::function<void(const InitializationStatus&)> on_complete);
    static void set_request_configuration(World& world, RequestConfiguration configuration);
    static const RequestConfiguration& request_configuration(World& world);
    // Asked before any tap on an ad leads to the ad's address (see AdClickGate).
    static void set_click_gate(World& world, AdClickGate gate);
};

}  // namespace engine
