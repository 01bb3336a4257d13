#pragma once
// The ad formats of the package, and their names as the call log and the overlays spell them.
#include <string_view>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

constexpr std::string_view ad_format_name(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "app open";
    }
    return "?";
}

}  // namespace engine
