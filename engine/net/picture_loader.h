#pragma once
// Picture downloads into sprites: fetch (1 MiB cap), decode off the main thread to RGBA8, then on
// the main thread call assign (the target's sprite setter) followed by on_complete.
//
//   loader.load(url, [img = image->ref()](engine::SpriteRef s) { if (img) img->set_sprite(s); },
//               [](bool ok, const std::string& error) { ... });
//
// Callbacks outlive nothing on their own: capture Refs, not raw pointers. On failure assign is not
// called and on_complete gets false and a message. Downloaded pictures are for icons: either side
// over 2048 is refused, and the rest are scaled down to fit 256 x 256 (see options()).
// Successful pictures are cached by address, up to a byte budget: the least recently used ones
// go first.
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/net/web_request.h"

namespace engine {

class WebRequests;

class PictureLoader : public Service {
public:
    using Assign = std::function<void(SpriteRef)>;
    using Complete = std::function<void(bool ok, const std::string& error)>;

    static constexpr std::size_t default_cache_budget = 8u << 20;

    explicit PictureLoader(World& world);
    ~PictureLoader() override;
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Never calls back inside load(): a cached picture is handed over at the next frame too. The
    // returned request can be awaited; its picture() is the sprite.
    std::shared_ptr<const WebRequest> load(std::string url, Assign assign, Complete on_complete = {});

    // Options for the downloads that follow (decode_picture is always set).
    RequestOptions& options() { return options_; }

    void set_cache_enabled(bool enabled);
    void clear_cache();
    std::size_t cache_size() const { return cache_.size(); }
    // Pixel bytes held by the cache; a picture larger than the whole budget is not kept.
    std::size_t cache_bytes() const { return cache_bytes_; }
    void set_cache_budget(std::size_t bytes);

private:
    struct Cached {
        std::string url;
        SpriteRef sprite;
        std::size_t bytes = 0;
    };
    using Order = std::list<Cached>;  // most recently used first

    void remember(const std::string& url, const SpriteRef& sprite);
    void trim();

    WebRequests& requests_;
    RequestOptions options_;
    bool cache_enabled_ = true;
    std::size_t cache_budget_ = default_cache_budget;
    std::size_t cache_bytes_ = 0;
    Order order_;
    std::unordered_map<std::string, Order::iterator> cache_;
    std::shared_ptr<PictureLoader*> self_;  // callbacks still queued after we are gone see null
};

}  // namespace engine
