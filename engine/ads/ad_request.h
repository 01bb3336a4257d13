#pragma once
// What a load asks for, and the app-wide tags every request carries.
#include <map>
#include <string>
#include <vector>

namespace engine {

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

enum class AdTag { Unspecified, True, False };

struct RequestConfiguration {
    std::vector<std::string> test_device_ids;
    AdTag tag_for_child_directed_treatment = AdTag::Unspecified;
    AdTag tag_for_under_age_of_consent = AdTag::Unspecified;
    std::string max_ad_content_rating;  // "G", "PG", "T", "MA" or empty
};

}  // namespace engine
