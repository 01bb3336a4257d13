/*
 * Plays the part of an ad service inside the app: it settles load outcomes from scripts and
 * settings, runs the ads' callbacks as jobs, lays out what is on screen and turns taps into closes
 * and clicks. Ads add jobs, and on_input() first handles the frame's tap and then runs the jobs
 * that are due. Drawing, the screen tree, the reserved area and tap testing all go through
 * for_each_drawn_banner(), so they agree on which banners are there and where. The lists hold ads
 * weakly; only a pending load job keeps its full-screen ad alive.
 */
#include "engine/ads/offline_ad_network.h"

#include <algorithm>

#include "engine/ads/ad_overlay_look.h"
#include "engine/ads/app_state_notifier.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/reserved_area.h"

namespace engine {

namespace {

// Slack for rounding: a job due at 0.1 + 0.2 lies a hair above 0.3 and would otherwise miss the
// frame whose clock reads 0.3.
constexpr double time_epsilon = 1e-9;
// A full-screen ad's close button is a thumb's size: a share of the screen's shorter side (about
// 100 px at 720), never below a floor in dp on small dense screens.
constexpr float close_button_share = 0.14f;
constexpr float close_button_min_dp = 48.0f;
constexpr float close_margin_share = 0.03f;

std::string banner_label(bool medium_rectangle) {
    return "Test ad \u00b7 " + std::string(medium_rectangle ? "medium rectangle" : "banner");
}

}  // namespace

// Input is created first so its sampling hook runs before ours in the Input phase.
OfflineAdNetwork::OfflineAdNetwork(World& world)
    : world_(world), input_(world.service<Input>()), link_(std::make_shared<OfflineAdNetwork*>(this)) {
    // App-open ads go stale four hours after loading unless their behaviour is changed;
    // can_show_ad() applies the limit.
    behaviour(AdFormat::AppOpen).expiry_seconds = 4.0 * 3600.0;
    adapters_.push_back({"OfflineAdNetwork", true, "Offline ad network ready.", 0});
    hook_ = world_.add_phase_hook(FramePhase::Input, [this] { on_input(); });
    // Made before this service is kept, the tree outlives it (services go in reverse order).
    screen_source_ = world_.service<ScreenTree>().add_source([this](std::vector<ScreenNode>& out) { list_on_screen(out); });
    reserved_source_ = world_.service<ReservedArea>().add_source([this](std::vector<Rect>& out) { list_reserved(out); });
    screen_layer_ = world_.service<ScreenLayers>().add(ad_layer_order, [this](ScreenDrawSink& sink) {
        for (const AdOverlay& ad : visible_overlays()) draw_ad_overlay(ad, sink);
    });
}

OfflineAdNetwork::~OfflineAdNetwork() {
    world_.remove_phase_hook(hook_);
    if (ScreenTree* tree = world_.find_service<ScreenTree>()) tree->remove_source(screen_source_);
    if (ScreenLayers* layers = world_.find_service<ScreenLayers>()) layers->remove(screen_layer_);
    if (ReservedArea* area = world_.find_service<ReservedArea>()) area->remove_source(reserved_source_);
    *link_ = nullptr;
}

// The link is a shared cell holding the network's address. The destructor clears it, so ads that
// outlive the network get null, whether the cell itself is gone or only emptied.
OfflineAdNetwork* OfflineAdNetwork::resolve(const std::weak_ptr<OfflineAdNetwork*>& link) {
    auto p = link.lock();
    return p ? *p : nullptr;
}

// A load of this format takes one entry from the front, whichever unit it is for. New entries join
// behind those still unused.
void OfflineAdNetwork::queue_load_outcomes(AdFormat format, std::vector<bool> fills) {
    auto& q = scripted_[static_cast<std::size_t>(format)];
    q.insert(q.end(), fills.begin(), fills.end());
}

// Reseeding restarts the draws, so the same seed with the same order of loads repeats the same
// failures.
void OfflineAdNetwork::set_fill_mode(AdFillMode mode, std::uint64_t seed) {
    fill_mode_ = mode;
    fill_draws_.seed(seed);
}

void OfflineAdNetwork::initialize(std::function<void(const InitializationStatus&)> on_complete) {
    record("initialize", std::nullopt, {});
    schedule(initialization_latency, [this, on_complete = std::move(on_complete)] {
        InitializationStatus status;
        // Adapters are read when the job runs, not at the call. Of two with the same name, the
        // later one wins.
        for (const auto& a : adapters_)
            status.adapters[a.name] = {a.ready ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady,
                                       a.description, a.latency_ms};
        initialized_ = true;
        if (on_complete) on_complete(status);
    });
}

void OfflineAdNetwork::set_request_configuration(RequestConfiguration configuration) {
    request_configuration_ = std::move(configuration);
}

void OfflineAdNetwork::record(std::string call, std::optional<AdFormat> format, const std::string& unit_id) {
    calls_.push_back({std::move(call), format, unit_id, world_.time().frame_count, world_.time().real_time});
}

// No format and an empty unit id each match everything, so call_count("load", std::nullopt, "")
// counts the loads of all formats and units.
int OfflineAdNetwork::call_count(std::string_view call, std::optional<AdFormat> format,
                                 std::string_view unit_id) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AdCall& c) {
        return c.call == call && (!format || c.format == format) && (unit_id.empty() || c.unit_id == unit_id);
    }));
}

// A job waits for both its time and its frame. With 0.5 s and 0 frames asked at time 2.0 in frame
// 10, it is due from time 2.5 and frame 11 on. The minimum of one frame keeps a callback from
// running inside the call that asked for it.
void OfflineAdNetwork::schedule(AdLatency latency, std::function<void()> run) {
    jobs_.push_back({now() + std::max(0.0, latency.seconds),
                     world_.time().frame_count + std::max(1, latency.frames), std::move(run)});
}

// A unit's own behaviour replaces its format's as a whole; the two are not merged.
const AdBehaviour& OfflineAdNetwork::behaviour_for(AdFormat format, const std::string& unit_id) const {
    if (auto it = unit_behaviours_.find(unit_id); it != unit_behaviours_.end()) return it->second;
    return behaviours_[static_cast<std::size_t>(format)];
}

// Scripted outcomes come first, then the fill mode, then the behaviour's own `fill`. A call may
// use up a scripted entry or a random draw, so it must be made once per load.
std::optional<LoadAdError> OfflineAdNetwork::load_outcome(AdFormat format, const std::string& unit_id) {
    if (unit_id.empty()) {
        log_error("ads: " + std::string(ad_format_name(format)) + " load refused: the ad unit id is empty");
        return LoadAdError{{ad_error_code::invalid_request, "Invalid request: empty ad unit id.", "engine.ads"}};
    }
    const AdBehaviour& b = behaviour_for(format, unit_id);
    if (auto& q = scripted_[static_cast<std::size_t>(format)]; !q.empty()) {
        const bool fill = q.front();
        q.pop_front();
        if (fill) return std::nullopt;
        return b.load_error;
    }
    switch (fill_mode_) {
        case AdFillMode::Fill: break;
        case AdFillMode::Fail: return network_error();
        case AdFillMode::Flaky:
            // Only loads that get this far take a draw; refused and scripted ones leave the random
            // sequence where it was.
            if (fill_draws_.range(0, 3) == 0) return network_error();
            break;
    }
    if (b.fill) return std::nullopt;
    return b.load_error;
}

double OfflineAdNetwork::now() const { return world_.time().real_time; }

void OfflineAdNetwork::notify_app_state(bool background) {
    app_state().notify_in_phase(background ? AppState::Background : AppState::Foreground);
}

AppStateNotifier& OfflineAdNetwork::app_state() const { return world_.service<AppStateNotifier>(); }

void OfflineAdNetwork::ad_left_screen() {
    showing_.reset();
    app_state().cover(false);
    // Taps that come just after the ad goes, perhaps still meant for it, are kept from the game
    // and the banners until this time.
    tap_guard_until_ = now() + tap_guard_seconds;
}

glm::vec2 OfflineAdNetwork::screen_px() const { return world_.service<Screen>().size; }

// Tries the four corners, then the middle of the top and bottom edges, and takes the first place
// with no reachable control in or near it.
PixelRect OfflineAdNetwork::close_button_rect() {
    const glm::vec2 screen = screen_px();
    const float shorter = std::min(screen.x, screen.y);
    // With a shorter side of 720 the share gives 100.8 px. At density 1 the floor is 48 and the
    // share wins; at density 3 the floor is 144 and takes over.
    const float side = std::max(shorter * close_button_share, close_button_min_dp * std::max(density, 0.0f));
    const float margin = shorter * close_margin_share;
    const float left = margin, right = screen.x - side - margin, middle = (screen.x - side) * 0.5f;
    const float top = margin, bottom = screen.y - side - margin;
    const glm::vec2 places[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}, {middle, top}, {middle, bottom}};
    // The controls a touch reaches now; the ads' own nodes are not the game's.
    std::vector<Rect> controls;
    for (const ScreenNode& n : world_.service<ScreenTree>().nodes()) {
        if (!n.reachable || n.tag.starts_with("ad")) continue;
        switch (n.role) {
            case ScreenRole::Text: case ScreenRole::Image: case ScreenRole::Guide: case ScreenRole::Character:
            case ScreenRole::Sign: case ScreenRole::Marker: case ScreenRole::Panel: continue;
            // Roles not named above count as controls, so a newly added role is kept clear of
            // until it is listed there.
            default: controls.push_back(n.rect);
        }
    }
    for (const glm::vec2 at : places) {
        // Starts one clearance before the button and is two clearances wider, which leaves the gap
        // on all four sides.
        const Rect keep_clear{at - close_clearance_px, glm::vec2(side + 2.0f * close_clearance_px)};
        const bool clear =
            std::none_of(controls.begin(), controls.end(), [&](const Rect& r) { return r.overlaps(keep_clear); });
        if (clear) return {at, {side, side}};
    }
    return {places[0], {side, side}};  // a screen full of controls: the first corner
}

AdOverlay OfflineAdNetwork::banner_overlay(const BannerView& b, const PixelRect& rect) const {
    const glm::vec2 screen = screen_px();
    // A density of zero or less counts as 1, so the division below stays finite.
    const float d = density > 0.0f ? density : 1.0f;
    AdOverlay o;
    o.format = AdFormat::Banner;
    o.unit_id = b.unit_id();
    o.label = banner_label(b.size().is_medium_rectangle());
    o.size_dp = b.size().resolve(screen / d);
    o.rect = rect;
    o.anchor = b.position().anchor;
    return o;
}

// Works in dp and scales back: a screen 1080 px wide at density 3 is 360 dp, and a resolved size
// of 320 by 50 dp becomes 960 by 150 px.
PixelRect OfflineAdNetwork::anchored_rect(const BannerView& b) const {
    const glm::vec2 screen = screen_px();
    const float d = density > 0.0f ? density : 1.0f;
    PixelRect rect;
    rect.size = glm::vec2(b.size().resolve(screen / d)) * d;
    rect.min = b.position().place(rect.size, screen, d);
    return rect;
}

PixelRect OfflineAdNetwork::banner_rect(const BannerView& b) const {
    PixelRect rect = anchored_rect(b);
    if (!b.size().is_medium_rectangle()) return rect;
    // The medium rectangle gives way to the banners, which keep their anchored place: it stands
    // clear above (or below) each one it would overlap, on the side its middle is on.
    for (const auto& weak : banners_) {
        auto o = weak.lock();
        if (!o || !o->visible() || o->size().is_medium_rectangle()) continue;
        const PixelRect r = anchored_rect(*o);
        // Tests the rectangle as moved so far, so a second banner can push it on from where the
        // first one left it.
        const Rect a{rect.min, rect.size}, other{r.min, r.size};
        if (!a.overlaps(other)) continue;
        // A rectangle from 1030 to 1280 has its middle at 1155. Over a banner from 1230 to 1280,
        // whose middle is 1255, it goes above, to 1230 - 250 = 980.
        rect.min.y = a.center().y <= other.center().y ? r.min.y - rect.size.y : r.min.y + r.size.y;
    }
    return rect;
}

// Calls `f` for each banner that is really drawn, oldest first, with its final rectangle. `f` runs
// while banners_ is being walked, so it must not create banners.
template <class F>
void OfflineAdNetwork::for_each_drawn_banner(F&& f) const {
    const ReservedArea* area = world_.find_service<ReservedArea>();
    if (area && area->ads_barred()) return;
    const glm::vec2 screen = screen_px();
    Rect safe{{0.0f, 0.0f}, screen};
    for (const auto& weak : banners_) {
        auto b = weak.lock();
        if (!b || !b->visible()) continue;
        const PixelRect rect = banner_rect(*b);
        const Rect left = ReservedArea::cut(safe, {rect.min, rect.size});
        // The share is of the whole screen, not of what earlier banners left. A banner that would
        // leave too little is passed over without cutting `safe`, so a later, smaller one can
        // still fit.
        if (left.size.x < screen.x * least_ui_share || left.size.y < screen.y * least_ui_share) continue;
        safe = left;
        f(*b, rect);
    }
}

void OfflineAdNetwork::list_reserved(std::vector<Rect>& out) const {
    for_each_drawn_banner([&out](const BannerView&, const PixelRect& rect) { out.push_back({rect.min, rect.size}); });
}

std::vector<AdOverlay> OfflineAdNetwork::visible_overlays() const {
    std::vector<AdOverlay> out;
    const glm::vec2 screen = screen_px();
    const float d = density > 0.0f ? density : 1.0f;
    for_each_drawn_banner([&](const BannerView& banner, const PixelRect& rect) { out.push_back(banner_overlay(banner, rect)); });
    // Added after the banners, so the full-screen ad is drawn over them. While the gate asks it is
    // left out, though it still counts as showing.
    if (auto ad = showing_.lock(); ad && ad->showing() && !asking_gate_) {
        AdOverlay o;
        o.format = ad->format();
        o.unit_id = ad->unit_id();
        o.label = "Test ad";
        o.detail = ad_format_name(ad->format());
        o.full_screen = true;
        o.size_dp = glm::ivec2(screen / d);
        o.rect = {{0.0f, 0.0f}, screen};
        o.anchor = AdAnchor::Center;
        if (ad->close_available()) o.close_button = close_rect();
        // Opened at 100 with 30 seconds to watch, the countdown reads 18 at 112. It rests at 0 if
        // the reward job has yet to run.
        if (ad->format() == AdFormat::Rewarded && !ad->earned_)
            o.seconds_to_reward = std::max(0.0, ad->opened_at_ + ad->watch_seconds() - now());
        out.push_back(std::move(o));
    }
    return out;
}

void OfflineAdNetwork::list_on_screen(std::vector<ScreenNode>& out) const {
    for (const AdOverlay& o : visible_overlays()) {
        ScreenNode& ad = out.emplace_back();
        ad.role = ScreenRole::Image;
        ad.label = o.label;
        // The tags given here all begin with "ad", which is how close_button_rect() tells these
        // nodes from the game's controls.
        ad.tag = o.full_screen ? "ad full screen" : "ad";
        ad.rect = {o.rect.min, o.rect.size};
        ad.reachable = true;
        if (!o.close_button) continue;
        // This may move the vector's storage, so `ad` must not be used from here on.
        ScreenNode& close = out.emplace_back();
        close.role = ScreenRole::Button;
        close.label = "Close";
        close.tag = "ad close";
        close.rect = {o.close_button->min, o.close_button->size};
        close.reachable = true;
    }
}

bool OfflineAdNetwork::full_screen_showing() const {
    auto ad = showing_.lock();
    return ad && ad->showing();
}

bool OfflineAdNetwork::captures_pointer() const {
    if (asking_gate_) return false;
    // The frame test covers a tap that a banner took: no full-screen ad is up, yet the game must
    // not get the same tap.
    return full_screen_showing() || tap_taken_frame_ == world_.time().frame_count ||
           now() < tap_guard_until_ - time_epsilon;
}

bool OfflineAdNetwork::close_full_screen() {
    auto ad = showing_.lock();
    if (!ad || !ad->showing()) return false;
    ad->close();
    return true;
}

// Only Ready ads are marked; one still loading can be shown as usual once it arrives.
void OfflineAdNetwork::expire_loaded(AdFormat format) {
    for (const auto& weak : full_screen_ads_)
        if (auto ad = weak.lock(); ad && ad->format() == format && ad->state_ == FullScreenAd::State::Ready)
            ad->expired_ = true;
}

void OfflineAdNetwork::on_input() {
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    std::erase_if(full_screen_ads_, [](const auto& w) { return w.expired(); });
    // While the gate asks, its taps are its own.
    if (input_.pointer_up() && !asking_gate_) handle_tap(input_.pointer_position());
    // Asked after the tap is handled, since handle_tap() may just have claimed this frame or
    // started the guard.
    if (captures_pointer()) input_.set_pointer_captured(true);

    // Jobs added while these run (a handler loading again, say) wait for a later frame.
    const double t = now() + time_epsilon;
    const long long frame = world_.time().frame_count;
    std::vector<Job> due;
    std::vector<Job> waiting;
    // Jobs due in the same frame run in the order they were scheduled, even if a later one had the
    // earlier due time.
    for (auto& job : jobs_) (job.due_frame <= frame && job.due_time <= t ? due : waiting).push_back(std::move(job));
    // Put back before any job runs, because schedule() appends to jobs_ from inside them.
    jobs_ = std::move(waiting);
    for (auto& job : due) job.run();
}

void OfflineAdNetwork::handle_tap(glm::vec2 position) {
    if (auto ad = showing_.lock(); ad && ad->showing()) {
        tap_taken_frame_ = world_.time().frame_count;
        // Until a rewarded ad has paid out, close_available() is false, and a tap on the button's
        // future place counts as a click like any other.
        if (ad->close_available() && close_rect().contains(position)) ad->close();
        else ad->click();
        return;
    }
    if (now() < tap_guard_until_ - time_epsilon) return;
    // The banner drawn last is on top.
    BannerView* hit = nullptr;
    for_each_drawn_banner([&](BannerView& banner, const PixelRect& rect) {
        if (rect.contains(position)) hit = &banner;
    });
    if (!hit) return;
    tap_taken_frame_ = world_.time().frame_count;
    // Clicked after the walk is over: a click can run the gate's code at once, and that code may
    // create banners and so change banners_.
    hit->click();
}

// Opens the address and reports the click only on a yes. The gate must answer in the end: until
// then asking_gate_ keeps a full-screen ad off the screen and drops further clicks.
void OfflineAdNetwork::follow_click(std::string address, std::function<void()> clicked) {
    if (asking_gate_) return;  // one question at a time
    auto go = [this, address = std::move(address), clicked = std::move(clicked)](bool yes) {
        asking_gate_ = false;
        if (!yes) return;
        clicked();
        world_.service<Platform>().open_url(address);
    };
    if (!click_gate_) return go(true);
    // Set before the call, as the gate may answer at once; set afterwards, it would undo the reset
    // in `go` and stay on.
    asking_gate_ = true;
    click_gate_(std::move(go));
}

}  // namespace engine
