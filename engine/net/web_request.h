#pragma once
// One GET request and, once a frame has delivered it, its result. Created by WebRequests::get.
// Every field is written on the main thread in the Input phase, in the same step that flips
// is_done(), so game code never sees a half-written result.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/sequence.h"
#include "engine/core/sprite.h"

namespace engine {

enum class WebError {
    None,
    BadUrl,        // malformed address
    BadScheme,     // not http or https (also a redirect to another scheme)
    Refused,       // nothing listens / connection failed
    HostNotFound,
    TimedOut,      // connect or total timeout
    TooLarge,      // body over the cap (known length or counted while streaming)
    HttpStatus,    // a response outside 200..299
    NotAPicture,   // picture downloads only: the body does not decode
    Aborted,       // the service went away first
    Transfer,      // any other transfer failure
};

std::string_view to_string(WebError error);

struct RequestOptions {
    // Both count from the start of the transfer, once its turn has come.
    std::chrono::milliseconds connect_timeout{5000};
    std::chrono::milliseconds total_timeout{15000};
    std::size_t max_body_bytes = 64 * 1024;
    long max_redirects = 5;
    // The worker decodes the body into picture() (RGBA8) and drops the bytes from body().
    bool decode_picture = false;
    int max_picture_side = 2048;  // either side over this: refused before any pixel is decoded
    int fit_picture_side = 0;     // over 0: pictures are scaled down to fit a square of this side
};

class WebRequest final : public AsyncOperation {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool is_done() const override { return done_; }

    // Meaningful once is_done().
    bool succeeded() const { return done_ && error_kind_ == WebError::None; }
    int status_code() const { return status_; }  // 0 when no HTTP response arrived
    const std::string& body() const { return body_; }
    WebError error_kind() const { return error_kind_; }
    const std::string& error() const { return error_; }  // empty on success
    const SpriteRef& picture() const { return picture_; }

private:
    friend class WebRequests;

    std::string url_;
    bool done_ = false;
    int status_ = 0;
    std::string body_;
    WebError error_kind_ = WebError::None;
    std::string error_;
    SpriteRef picture_;
};

// Runs on the main thread right after the request becomes done.
using WebCallback = std::function<void(const WebRequest&)>;

}  // namespace engine
