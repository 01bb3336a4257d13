#pragma once
// What an impression earned (paid events) and what a rewarded ad grants.
#include <cstdint>
#include <string>

namespace engine {

struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    std::int64_t value_micros = 0;
    std::string currency_code = "USD";
    Precision precision = Precision::Estimated;
};

struct Reward {
    std::string type = "reward";
    double amount = 1.0;
};

}  // namespace engine
