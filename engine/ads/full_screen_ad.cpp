/*
 * Drives one ad through its states: Loading, Ready, Showing, Finished, with Destroyed reachable
 * from the others. start_load() schedules the arrival, show_ad() either refuses through
 * fail_show() or takes the screen, and close() or destroy() gives it back. State changes and the
 * hold on the world's time happen at once, while events are posted to the network and arrive in a
 * later Input phase. Handlers may destroy the ad, so the jobs check for that before each event.
 */
#include "engine/ads/full_screen_ad.h"

#include <algorithm>

#include "engine/ads/offline_ad_network.h"
#include "engine/core/log.h"

namespace engine {

FullScreenAd::FullScreenAd(World& world, AdFormat format, std::string unit_id)
    : network_(world.service<OfflineAdNetwork>().link()), format_(format), unit_id_(std::move(unit_id)) {}

OfflineAdNetwork* FullScreenAd::network() const { return OfflineAdNetwork::resolve(network_); }

void FullScreenAd::start_load(const std::shared_ptr<FullScreenAd>& ad, const AdRequest&,
                              std::function<void(const std::optional<LoadAdError>&)> done) {
    auto* net = ad->network();
    if (!net) return;
    net->record("load", ad->format_, ad->unit_id_);
    net->full_screen_ads_.push_back(ad);
    // A copy, so changing the network's behaviours later does not alter the latency, expiry or
    // reward of an ad already requested.
    ad->behaviour_ = net->behaviour_for(ad->format_, ad->unit_id_);
    auto error = net->load_outcome(ad->format_, ad->unit_id_);
    // The job keeps the ad alive until the callback has it.
    net->schedule(ad->behaviour_.latency, [ad, error, done = std::move(done), net] {
        // An ad destroyed while loading stays Destroyed, yet `done` below still runs.
        if (ad->state_ == State::Loading) {
            ad->state_ = error ? State::Finished : State::Ready;
            ad->loaded_at_ = net->now();
        }
        done(error);
    });
}

bool FullScreenAd::can_show_ad() const {
    auto* net = network();
    if (!net || state_ != State::Ready || expired_) return false;
    // An expiry of zero or less sets no age limit. With 14400 seconds, an ad loaded at 100 can be
    // shown until just before 14500.
    return behaviour_.expiry_seconds <= 0.0 || net->now() - loaded_at_ < behaviour_.expiry_seconds;
}

void FullScreenAd::show_ad(std::function<void(const Reward&)> earned) {
    auto* net = network();
    if (!net) return;
    net->record("show", format_, unit_id_);
    if (state_ == State::Destroyed) {
        log_error("ads: show on a destroyed " + std::string(ad_format_name(format_)) + " ad (" + unit_id_ +
                  ") ignored");
        return;
    }
    if (state_ != State::Ready)
        return fail_show({ad_error_code::ad_reused, "The ad is not ready or has already been shown.", "engine.ads"});
    // The state is known to be Ready and the network present by now, so a false answer here can
    // only mean expiry.
    if (!can_show_ad()) return fail_show({ad_error_code::ad_expired, "The ad has expired.", "engine.ads"});
    if (net->full_screen_showing())
        return fail_show({ad_error_code::another_ad_showing, "Another full-screen ad is showing.", "engine.ads"});
    // Nobody would see it: a phone shows no full-screen ad over an app it does not show.
    if (net->app_state().away())
        return fail_show({ad_error_code::app_not_in_foreground, "The app is not in the foreground.", "engine.ads"});
    if (behaviour_.show_error) return fail_show(*behaviour_.show_error);

    state_ = State::Showing;
    opened_at_ = net->now();
    on_earned_ = std::move(earned);
    // Picked once per showing, from the controls on screen as the ad opens.
    net->close_rect_ = net->close_button_rect();
    net->showing_ = weak_from_this();
    net->app_state().cover(true);
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    // The app goes to the background while the ad covers it, inside the opened..closed span.
    net->post([weak, net] {
        auto self = weak.lock();
        if (!self || self->destroyed()) return;
        self->on_full_screen_opened.invoke();
        // Runs even if the opened handler has just destroyed the ad; the job destroy() posted then
        // brings the app back.
        net->notify_app_state(true);
        if (self->destroyed()) return;
        self->on_impression.invoke();
        if (!self->destroyed()) self->on_paid.invoke(self->behaviour_.value);
    });
    if (format_ == AdFormat::Rewarded)
        net->schedule({watch_seconds(), 1}, [weak] {
            if (auto self = weak.lock()) self->grant_reward();
        });
}

double FullScreenAd::watch_seconds() const {
    // A negative setting counts as 0, and a large one cannot put off the reward and close button
    // beyond the limit.
    return std::clamp(behaviour_.watch_seconds, 0.0, max_close_delay_seconds);
}

void FullScreenAd::fail_show(AdError error) {
    auto* net = network();
    // A refused show uses up a ready ad. One that is already showing keeps its state, so a second
    // show_ad() does not take it off the screen.
    if (state_ == State::Ready) state_ = State::Finished;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    net->post([weak, error = std::move(error)] {
        if (auto self = weak.lock(); self && !self->destroyed()) self->on_full_screen_failed.invoke(error);
    });
}

void FullScreenAd::grant_reward() {
    // An ad closed before its watch time is no longer Showing when this job comes, so it grants
    // nothing.
    if (state_ != State::Showing || earned_) return;
    // Set before the callback, so the close button no longer depends on what the callback does.
    earned_ = true;
    if (on_earned_) on_earned_(behaviour_.reward);
}

void FullScreenAd::close() {
    auto* net = network();
    if (!net || state_ != State::Showing) return;
    net->record("close", format_, unit_id_);
    state_ = State::Finished;
    net->ad_left_screen();
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    net->post([weak, net] {
        // Done whether or not the ad still exists, or the app would stay in the background.
        // Listeners hear the return before the ad's closed event.
        net->notify_app_state(false);
        if (auto self = weak.lock(); self && !self->destroyed()) self->on_full_screen_closed.invoke();
    });
}

void FullScreenAd::click() {
    auto* net = network();
    if (!net) return;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    net->follow_click(behaviour_.click_address, [weak, net] {
        net->post([weak] {
            if (auto self = weak.lock(); self && !self->destroyed()) self->on_clicked.invoke();
        });
    });
}

void FullScreenAd::destroy() {
    if (state_ == State::Destroyed) return;
    auto* net = network();
    if (net) net->record("destroy", format_, unit_id_);
    const bool was_showing = state_ == State::Showing;
    state_ = State::Destroyed;
    // In the other states the ad holds no screen; after close(), the job that reports the return
    // is already posted.
    if (was_showing && net) {
        net->ad_left_screen();
        net->post([net] { net->notify_app_state(false); });
    }
}

}  // namespace engine
