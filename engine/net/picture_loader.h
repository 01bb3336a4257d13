#pragma once
// Picture downloads into sprites: fetch (4 MiB cap), decode off the main thread to RGBA8, then on
// the main thread call assign (the target's sprite setter) followed by on_complete.
//
//   loader.load(url, [img = image->ref()](engine::SpriteRef s) { if (img) img->set_sprite(s); },
//               [](bool ok, const std::string& error) { ... });
//
// Callbacks outlive nothing on their own: capture Refs, not raw pointers. On failure assign is not
// called and on_complete gets false and a message. Successful pictures are cached by address.
#include <cstddef>
#include <functional>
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
    void clear_cache() { cache_.clear(); }
    std::size_t cache_size() const { return cache_.size(); }

private:
    WebRequests& requests_;
    RequestOptions options_;
    bool cache_enabled_ = true;
    std::unordered_map<std::string, SpriteRef> cache_;
    std::shared_ptr<PictureLoader*> self_;  // callbacks still queued after we are gone see null
};

}  // namespace engine
