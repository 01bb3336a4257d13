// The page's WebRequests: no transfers yet (the browser's fetch is the next step), so every get()
// fails as a transfer error, delivered in a later frame's Input phase as on the desktop; answered()
// works as there. The game carries on without the network, as it does offline.
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/core/log.h"
#include "engine/net/web_requests.h"

namespace engine {

namespace {

struct Finished {
    std::shared_ptr<WebRequest> request;
    WebCallback on_done;
    int status = 0;
    std::string body;
    SpriteRef picture;
    WebError error = WebError::None;
};

}  // namespace

struct WebRequests::Impl {
    std::vector<Finished> finished;
};

WebRequests::WebRequests(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    hook_id_ = world_.add_phase_hook(FramePhase::Input, [this] { deliver(); });
}

WebRequests::~WebRequests() { world_.remove_phase_hook(hook_id_); }

std::shared_ptr<WebRequest> WebRequests::get(std::string url, RequestOptions, WebCallback on_done) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    ++in_flight_;
    impl_->finished.push_back({request, std::move(on_done), 0, {}, {}, WebError::Transfer});
    return request;
}

std::shared_ptr<WebRequest> WebRequests::answered(std::string url, std::string body, SpriteRef picture,
                                                 WebCallback on_done) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    ++in_flight_;
    impl_->finished.push_back({request, std::move(on_done), 200, std::move(body), std::move(picture), WebError::None});
    return request;
}

void WebRequests::deliver() {
    std::vector<Finished> batch;
    batch.swap(impl_->finished);
    for (auto& f : batch) {
        WebRequest& r = *f.request;
        r.status_ = f.status;
        r.body_ = std::move(f.body);
        r.picture_ = std::move(f.picture);
        r.error_kind_ = f.error;
        if (f.error != WebError::None) r.error_ = std::string(to_string(f.error)) + ": no transfers in the web build yet";
        r.done_ = true;
        --in_flight_;
        if (!r.succeeded()) log_error("web request failed: GET " + r.url() + ": " + r.error());
        if (f.on_done) f.on_done(r);
    }
}

}  // namespace engine
