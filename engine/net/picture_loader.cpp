#include "engine/net/picture_loader.h"

#include "engine/net/web_requests.h"

namespace engine {

PictureLoader::PictureLoader(World& world)
    : requests_(world.service<WebRequests>()), self_(std::make_shared<PictureLoader*>(this)) {
    options_.max_body_bytes = 4 * 1024 * 1024;
    options_.decode_picture = true;
}

PictureLoader::~PictureLoader() { *self_ = nullptr; }

void PictureLoader::set_cache_enabled(bool enabled) {
    cache_enabled_ = enabled;
    if (!enabled) cache_.clear();
}

std::shared_ptr<const WebRequest> PictureLoader::load(std::string url, Assign assign, Complete on_complete) {
    std::weak_ptr<PictureLoader*> self = self_;
    auto done = [self, assign = std::move(assign), on_complete = std::move(on_complete)](const WebRequest& r) {
        if (r.succeeded() && r.picture()) {
            if (auto s = self.lock(); s && *s && (*s)->cache_enabled_) (*s)->cache_[r.url()] = r.picture();
            if (assign) assign(r.picture());
            if (on_complete) on_complete(true, std::string());
        } else if (on_complete) {
            on_complete(false, r.succeeded() ? std::string("no picture") : r.error());
        }
    };
    if (cache_enabled_)
        if (auto it = cache_.find(url); it != cache_.end())
            return requests_.answered(std::move(url), {}, it->second, std::move(done));
    RequestOptions options = options_;
    options.decode_picture = true;
    return requests_.get(std::move(url), options, std::move(done));
}

}  // namespace engine
