/*
 * Serves pictures from a cache of finished sprites and sends misses to WebRequests. Hits and
 * misses share one completion callback, which stores the sprite before handing it on. The list
 * holds the entries in order of use, the map finds them by address, and both change together with
 * the byte count.
 */
#include "engine/net/picture_loader.h"

#include "engine/net/web_requests.h"

namespace engine {

namespace {

std::size_t bytes_of(const SpriteRef& s) { return s && s->rgba ? s->rgba->size() : 0; }

}  // namespace

PictureLoader::PictureLoader(World& world)
    : requests_(world.service<WebRequests>()), self_(std::make_shared<PictureLoader*>(this)) {
    options_.max_body_bytes = 1024 * 1024;
    options_.decode_picture = true;
    options_.max_picture_side = 2048;
    options_.fit_picture_side = 256;
}

// Callbacks still queued hold only a weak reference to this cell, so they skip the cache but still
// reach their own targets.
PictureLoader::~PictureLoader() { *self_ = nullptr; }

// Turning the cache off also keeps out downloads under way, since the flag is read again on
// delivery.
void PictureLoader::set_cache_enabled(bool enabled) {
    cache_enabled_ = enabled;
    if (!enabled) clear_cache();
}

void PictureLoader::clear_cache() {
    cache_.clear();
    order_.clear();
    cache_bytes_ = 0;
}

void PictureLoader::set_cache_budget(std::size_t bytes) {
    cache_budget_ = bytes;
    trim();
}

void PictureLoader::remember(const std::string& url, const SpriteRef& sprite) {
    // The old entry goes first, so a repeated address is not counted twice.
    if (auto it = cache_.find(url); it != cache_.end()) {
        cache_bytes_ -= it->second->bytes;
        order_.erase(it->second);
        cache_.erase(it);
    }
    const std::size_t bytes = bytes_of(sprite);
    if (bytes > cache_budget_) return;
    order_.push_front(Cached{url, sprite, bytes});
    cache_[url] = order_.begin();
    cache_bytes_ += bytes;
    // The new entry fits the budget, so trimming stops before reaching it. With 8 MiB, 32 sprites
    // of 256 x 256 fit (262144 bytes each) and a 33rd evicts the oldest.
    trim();
}

void PictureLoader::trim() {
    while (cache_bytes_ > cache_budget_ && !order_.empty()) {
        cache_bytes_ -= order_.back().bytes;
        // The key lives in the list node, so the map entry must go before the node.
        cache_.erase(order_.back().url);
        order_.pop_back();
    }
}

std::shared_ptr<const WebRequest> PictureLoader::load(std::string url, Assign assign, Complete on_complete) {
    std::weak_ptr<PictureLoader*> self = self_;
    auto done = [self, assign = std::move(assign), on_complete = std::move(on_complete)](const WebRequest& r) {
        if (r.succeeded() && r.picture()) {
            if (auto s = self.lock(); s && *s && (*s)->cache_enabled_) (*s)->remember(r.url(), r.picture());
            if (assign) assign(r.picture());
            if (on_complete) on_complete(true, std::string());
        } else if (on_complete) {
            on_complete(false, r.succeeded() ? std::string("no picture") : r.error());
        }
    };
    if (cache_enabled_)
        if (auto it = cache_.find(url); it != cache_.end()) {
            order_.splice(order_.begin(), order_, it->second);  // now the most recently used
            return requests_.answered(std::move(url), {}, it->second->sprite, std::move(done));
        }
    RequestOptions options = options_;
    options.decode_picture = true;
    return requests_.get(std::move(url), options, std::move(done));
}

}  // namespace engine
