#pragma once
// Web GET requests for text and pictures, run off the main thread.
//
//   auto req = world.service<engine::WebRequests>().get(url);
//   co_await engine::wait_for(req);
//   if (req->succeeded()) use(req->body());
//
// Transfers run on one worker thread (libcurl multi), at most six at a time (the others wait their
// turn, and a transfer's timeouts count from its start, not from the request), and pictures are
// decoded there too. Results are handed over in the Input phase of
// a later frame: never inside get(), even for an address rejected at once. Only http and https are
// accepted, redirects included; proxies from the environment are ignored. Destroying the service
// aborts transfers still running and joins the worker without waiting for them.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/net/web_request.h"

namespace engine {

class WebRequests : public Service {
public:
    explicit WebRequests(World& world);
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // on_done, if set, runs on the main thread just after the request becomes done. It does not run
    // for requests still open when the service is destroyed (those end as Aborted).
    std::shared_ptr<WebRequest> get(std::string url, RequestOptions options = {}, WebCallback on_done = {});

    // A request answered already (from a cache): succeeds with status 200 at the next delivery, in
    // order with the others, without any transfer.
    std::shared_ptr<WebRequest> answered(std::string url, std::string body, SpriteRef picture,
                                         WebCallback on_done = {});

    // Requests handed out and not yet delivered.
    std::size_t in_flight() const { return in_flight_; }

    struct Impl;

private:
    void deliver();

    World& world_;
    std::unique_ptr<Impl> impl_;
    int hook_id_ = 0;
    std::size_t in_flight_ = 0;
};

}  // namespace engine
