/*
 * Takes a banner through loading, display and events by handing jobs to the ad network, which runs
 * them in a later Input phase. load_ad() settles the outcome and schedules finish_load(), which
 * shows the view and fires its events. The jobs hold the view weakly and check destroyed_ first,
 * so a dropped or destroyed view stays silent.
 */
#include "engine/ads/banner_view.h"

#include "engine/ads/offline_ad_network.h"
#include "engine/core/log.h"

namespace engine {

std::shared_ptr<BannerView> BannerView::create(World& world, std::string unit_id, AdSize size,
                                               AdPosition position) {
    auto view = std::make_shared<BannerView>(Key{}, world, std::move(unit_id), size, position);
    // The network's list does not keep the banner alive; the caller's pointer does. Creation order
    // in this list is also layout and drawing order.
    world.service<OfflineAdNetwork>().banners_.push_back(view);
    return view;
}

BannerView::BannerView(Key, World& world, std::string unit_id, AdSize size, AdPosition position)
    : network_(world.service<OfflineAdNetwork>().link()),
      unit_id_(std::move(unit_id)),
      size_(size),
      position_(position) {}

OfflineAdNetwork* BannerView::network() const { return OfflineAdNetwork::resolve(network_); }

void BannerView::record(const char* call) {
    if (auto* net = network()) net->record(call, AdFormat::Banner, unit_id_);
}

void BannerView::load_ad(const AdRequest&) {
    auto* net = network();
    if (!net) return;
    if (destroyed_) {
        log_error("ads: load_ad on a destroyed banner view (" + unit_id_ + ") ignored");
        return;
    }
    record("load");
    // A newer load supersedes one still on its way.
    const int serial = ++load_serial_;
    // Settled now rather than on arrival, so a load that is later superseded still uses up its
    // scripted outcome.
    auto error = net->load_outcome(AdFormat::Banner, unit_id_);
    value_ = net->behaviour_for(AdFormat::Banner, unit_id_).value;
    std::weak_ptr<BannerView> weak = weak_from_this();
    net->schedule(net->behaviour_for(AdFormat::Banner, unit_id_).latency, [weak, serial, error] {
        if (auto self = weak.lock()) self->finish_load(serial, error);
    });
}

void BannerView::finish_load(int serial, const std::optional<LoadAdError>& error) {
    // With loads 1 and 2 both under way load_serial_ is 2, so the job carrying 1 stops here
    // without an event.
    if (destroyed_ || serial != load_serial_) return;
    if (error) {
        // A failed reload also takes down the ad shown before, since visible() needs loaded_.
        loaded_ = false;
        on_load_failed.invoke(*error);
        return;
    }
    loaded_ = true;
    shown_ = true;
    impression_due_ = true;
    on_loaded.invoke();
    // If an on_loaded handler hid the view, the impression stays due until show() posts it.
    fire_impression_if_due();
}

void BannerView::fire_impression_if_due() {
    if (!visible() || !impression_due_) return;
    impression_due_ = false;
    on_impression.invoke();
    if (!destroyed_) on_paid.invoke(value_);
}

void BannerView::show() {
    if (destroyed_) return;
    record("show");
    shown_ = true;
    if (auto* net = network(); net && loaded_ && impression_due_) {
        std::weak_ptr<BannerView> weak = weak_from_this();
        net->post([weak] {
            if (auto self = weak.lock(); self && !self->destroyed_) self->fire_impression_if_due();
        });
    }
}

void BannerView::hide() {
    if (destroyed_) return;
    record("hide");
    shown_ = false;
}

void BannerView::destroy() {
    if (destroyed_) return;
    record("destroy");
    destroyed_ = true;
    shown_ = false;
}

void BannerView::click() {
    auto* net = network();
    if (!net) return;
    std::weak_ptr<BannerView> weak = weak_from_this();
    net->follow_click(net->behaviour_for(AdFormat::Banner, unit_id_).click_address, [weak, net] {
        net->post([weak] {
            auto self = weak.lock();
            // Checked before each event, so a handler of on_clicked that destroys the view stops
            // the other two.
            for (Event<> BannerView::*event : {&BannerView::on_clicked, &BannerView::on_opened, &BannerView::on_closed}) {
                if (!self || self->destroyed_) return;
                ((*self).*event).invoke();
            }
        });
    });
}

}  // namespace engine
