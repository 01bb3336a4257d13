// url_escape (declared in ads_inapp_manager.h) on its own, so the cross promotion links without the ad layer.
#include <cstdio>
#include <string>
#include <string_view>

#include "game/ads/ads_inapp_manager.h"

namespace game {

std::string url_escape(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace game
