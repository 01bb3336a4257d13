/*
 * Turns the game's device requests into recorded state, listener calls and, for accepted
 * addresses, a launch through the opener. Opening, vibrating and keep-awake changes update their
 * state before notifying, so a listener that queries this object sees the new value. With a world
 * attached, a hook in the Input phase reaps ended opener children until the destructor removes it.
 */
#include "engine/platform/platform.h"

#include "engine/core/log.h"
#include "engine/platform/url_filter.h"

namespace engine {

Platform::Platform() = default;

Platform::Platform(World& world) : world_(&world) {
    hook_id_ = world.add_phase_hook(FramePhase::Input, [this] { opener_.reap(); });
}

Platform::~Platform() {
    // The hook captures this, so it must go before the members do; the world therefore has to
    // outlive this object.
    if (world_) world_->remove_phase_hook(hook_id_);
}

template <class Fn, class... Args>
void Platform::notify(const std::vector<Listener<Fn>>& listeners, const Args&... args) {
    const auto copy = listeners;  // a listener may add or remove listeners
    for (const auto& l : copy) l.fn(args...);
}

bool Platform::open_url(std::string_view address) {
    if (const std::string why = url_refusal(address); !why.empty()) {
        log_error("refused to open \"" + printable(address) + "\": " + why);
        return false;
    }
    opened_urls_.emplace_back(address);
    // A local copy, because a listener that calls open_url() again can make the vector reallocate
    // and would invalidate a reference into it.
    const std::string url = opened_urls_.back();
    log_info("open url " + url);
    notify(url_listeners_, url);
    return headless_ || opener_.launch(url);
}

void Platform::vibrate() {
    ++vibration_count_;
    notify(vibration_listeners_);
}

void Platform::set_keep_screen_awake(bool awake) {
    if (keep_screen_awake_ == awake) return;
    keep_screen_awake_ = awake;
    notify(keep_awake_listeners_, awake);
}

void Platform::quit() {
    quit_requested_ = true;
    if (world_) world_->request_quit();
}

int Platform::add_url_listener(std::function<void(const std::string&)> listener) {
    url_listeners_.push_back({next_listener_id_, std::move(listener)});
    return next_listener_id_++;
}

int Platform::add_vibration_listener(std::function<void()> listener) {
    vibration_listeners_.push_back({next_listener_id_, std::move(listener)});
    return next_listener_id_++;
}

int Platform::add_keep_awake_listener(std::function<void(bool)> listener) {
    keep_awake_listeners_.push_back({next_listener_id_, std::move(listener)});
    return next_listener_id_++;
}

// One counter numbers all three lists, so an id matches at most one entry and an unknown id
// removes nothing.
void Platform::remove_listener(int id) {
    auto by_id = [id](const auto& l) { return l.id == id; };
    std::erase_if(url_listeners_, by_id);
    std::erase_if(vibration_listeners_, by_id);
    std::erase_if(keep_awake_listeners_, by_id);
}

}  // namespace engine
