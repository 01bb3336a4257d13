#pragma once
// The ad network behind the package: entirely offline and deterministic. Loads fill or fail as
// configured after a delay in unscaled seconds and frames; every answer and event is queued and
// delivered in the Input phase (after input sampling) of a later frame, never from inside the call
// that caused it. It keeps its visible labelled test ads as plain data for the renderer, closes a
// full-screen ad on a tap of its close button, and logs every package call for tests. Its visible
// ads are listed on top of the world's ScreenTree and drawn as the top screen layer.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_behaviour.h"
#include "engine/ads/ad_format.h"
#include "engine/ads/ad_overlay.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/mobile_ads.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/screen_tree.h"

namespace engine {

class AppStateNotifier;
class BannerView;
class FullScreenAd;
class Input;

struct AdCall {
    std::string call;               // initialize, load, show, hide, destroy, close
    std::optional<AdFormat> format; // empty for initialize
    std::string unit_id;
    long long frame = 0;
    double real_time = 0.0;
};

// Clearance in pixels between a full-screen ad's close button and any control of the screen below.
inline constexpr float close_clearance_px = 24.0f;
// Taps are dropped this long (real seconds) after a full-screen ad closes: the rest of a child's
// double tap on the close button reaches nothing below.
inline constexpr double tap_guard_seconds = 0.5;

class OfflineAdNetwork : public Service {
public:
    explicit OfflineAdNetwork(World& world);
    ~OfflineAdNetwork() override;

    // --- Configuration; read when a call is made, so changes affect later calls only.
    AdBehaviour& behaviour(AdFormat format) { return behaviours_[static_cast<std::size_t>(format)]; }
    // Overrides the format's behaviour for one ad unit (a medium rectangle beside a banner, say).
    void set_unit_behaviour(const std::string& unit_id, AdBehaviour behaviour) { unit_behaviours_[unit_id] = behaviour; }
    // The next loads of `format` fill (true) or fail with the behaviour's error (false), in order;
    // afterwards the behaviour's `fill` decides again.
    void queue_load_outcomes(AdFormat format, std::vector<bool> fills);
    // How loads without a scripted outcome answer (Fill by default). Flaky draws from a generator
    // seeded here, one draw per load that reaches it, so the same seed and the same order of loads
    // give the same answers; setting a mode again restarts the draws.
    void set_fill_mode(AdFillMode mode, std::uint64_t seed = 1);
    AdFillMode fill_mode() const { return fill_mode_; }
    std::vector<AdapterConfig>& adapters() { return adapters_; }
    AdLatency initialization_latency;
    float density = 1.0f;  // pixels per dp
    // A banner is drawn only where the UI keeps room beside it: one whose reserved area (the ad and
    // ReservedArea::margin_px around it) would leave less than this share of the screen's width or
    // height to the UI is not drawn (a medium rectangle on a small phone, say), and neither is any
    // banner while a screen bars ads (engine::AdFreeScreen).
    float least_ui_share = 0.6f;

    // --- What is on screen, bottom first: banners in creation order, then the full-screen ad.
    std::vector<AdOverlay> visible_overlays() const;
    bool full_screen_showing() const;
    // True while a full-screen ad covers the screen, and in a frame in which an ad took the tap:
    // the UI should ignore the pointer then.
    bool captures_pointer() const;
    // Closes the full-screen ad on screen as its close button would; false when none is showing.
    // A rewarded ad closed before it was watched to the end grants nothing.
    bool close_full_screen();
    // Loaded full-screen ads of `format` that have not been shown can no longer be shown.
    void expire_loaded(AdFormat format);
    // Without a gate a tap on an ad opens its address at once, through the Platform.
    void set_click_gate(AdClickGate gate) { click_gate_ = std::move(gate); }
    bool asking_click_gate() const { return asking_gate_; }
    // Where a full-screen ad opened now would put its close button (the controls below it as listed
    // in the screen tree); the ad on screen keeps the place it took when it opened.
    PixelRect close_button_rect();

    bool initialized() const { return initialized_; }
    const RequestConfiguration& request_configuration() const { return request_configuration_; }

    // --- Call log.
    const std::vector<AdCall>& calls() const { return calls_; }
    // Calls named `call`, optionally of one format and one unit.
    int call_count(std::string_view call, std::optional<AdFormat> format = std::nullopt,
                   std::string_view unit_id = {}) const;
    void clear_calls() { calls_.clear(); }

private:
    friend class BannerView;
    friend class FullScreenAd;
    friend class MobileAds;

    struct Job {
        double due_time;
        long long due_frame;
        std::function<void()> run;
    };

    std::weak_ptr<OfflineAdNetwork*> link() const { return link_; }
    static OfflineAdNetwork* resolve(const std::weak_ptr<OfflineAdNetwork*>& link);

    void initialize(std::function<void(const InitializationStatus&)> on_complete);
    void set_request_configuration(RequestConfiguration configuration);
    void record(std::string call, std::optional<AdFormat> format, const std::string& unit_id);
    void schedule(AdLatency latency, std::function<void()> run);
    void post(std::function<void()> run) { schedule({}, std::move(run)); }
    const AdBehaviour& behaviour_for(AdFormat format, const std::string& unit_id) const;
    // Decides a load now; nullopt means it fills.
    std::optional<LoadAdError> load_outcome(AdFormat format, const std::string& unit_id);
    double now() const;
    void notify_app_state(bool background);
    glm::vec2 screen_px() const;
    PixelRect close_rect() const { return close_rect_; }
    // Follows a tap on an ad: behind the click gate, `clicked` and then the address.
    void follow_click(std::string address, std::function<void()> clicked);
    AppStateNotifier& app_state() const;
    // The full-screen ad on screen closed or was destroyed: the hold ends, the tap guard starts.
    void ad_left_screen();
    AdOverlay banner_overlay(const BannerView& banner, const PixelRect& rect) const;
    // Where a banner's anchor puts it, and where it is drawn: a medium rectangle moved clear of the
    // banners, so that no two ads overlap.
    PixelRect anchored_rect(const BannerView& banner) const;
    PixelRect banner_rect(const BannerView& banner) const;
    // The banners on screen, bottom first, with their rects: visible, not barred and with room.
    // Layouts ask for these many times a frame, so nothing is allocated on the way.
    template <class F>
    void for_each_drawn_banner(F&& f) const;
    void list_reserved(std::vector<Rect>& out) const;

    void on_input();
    void handle_tap(glm::vec2 position);
    void list_on_screen(std::vector<ScreenNode>& out) const;

    World& world_;
    Input& input_;
    int hook_ = 0;
    int screen_source_ = 0;
    int screen_layer_ = 0;
    int reserved_source_ = 0;
    std::shared_ptr<OfflineAdNetwork*> link_;
    std::array<AdBehaviour, 4> behaviours_{};
    std::map<std::string, AdBehaviour> unit_behaviours_;
    std::array<std::deque<bool>, 4> scripted_{};
    AdFillMode fill_mode_ = AdFillMode::Fill;
    Random fill_draws_;
    std::vector<AdapterConfig> adapters_;
    RequestConfiguration request_configuration_;
    bool initialized_ = false;
    std::vector<Job> jobs_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::vector<std::weak_ptr<FullScreenAd>> full_screen_ads_;
    std::weak_ptr<FullScreenAd> showing_;
    long long tap_taken_frame_ = -1;
    double tap_guard_until_ = -1.0;  // real time
    PixelRect close_rect_;
    AdClickGate click_gate_;
    bool asking_gate_ = false;
    std::vector<AdCall> calls_;
};

}  // namespace engine
