/*
 * Maps an error kind to short fixed text. The views point at string literals, so they never
 * dangle. The switch has no default case, so a value outside the enum reaches the final return and
 * reads as "unknown".
 */
#include "engine/net/web_request.h"

namespace engine {

std::string_view to_string(WebError error) {
    switch (error) {
        case WebError::None: return "ok";
        case WebError::BadUrl: return "malformed url";
        case WebError::BadScheme: return "not http/https";
        case WebError::Refused: return "connection refused";
        case WebError::HostNotFound: return "host not found";
        case WebError::TimedOut: return "timed out";
        case WebError::TooLarge: return "too large";
        case WebError::HttpStatus: return "http error";
        case WebError::NotAPicture: return "not a picture";
        case WebError::Aborted: return "aborted";
        case WebError::Transfer: return "transfer failed";
    }
    return "unknown";
}

}  // namespace engine
