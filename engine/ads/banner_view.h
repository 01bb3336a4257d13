#pragma once
// A banner view: created hidden and empty; every successful load_ad shows it (the view appears when
// its ad arrives), hide()/show() change only its visibility, destroy() removes it for good and
// silences every event still on its way. Events arrive in a later frame's Input phase.
#include <memory>
#include <string>

#include "engine/ads/ad_error.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/ad_size.h"
#include "engine/ads/ad_value.h"
#include "engine/core/event.h"
#include "engine/core/world.h"

namespace engine {

class OfflineAdNetwork;

class BannerView : public std::enable_shared_from_this<BannerView> {
    struct Key {};

public:
    static std::shared_ptr<BannerView> create(World& world, std::string unit_id, AdSize size,
                                              AdPosition position);
    BannerView(Key, World& world, std::string unit_id, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void load_ad(const AdRequest& request = {});
    void show();
    void hide();
    void destroy();
    void set_position(AdPosition position) { position_ = position; }

    const std::string& unit_id() const { return unit_id_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool visible() const { return loaded_ && shown_ && !destroyed_; }  // drawn as an overlay
    bool destroyed() const { return destroyed_; }

    Event<> on_loaded;
    Event<const LoadAdError&> on_load_failed;
    Event<const AdValue&> on_paid;
    Event<> on_impression;
    Event<> on_clicked;
    Event<> on_opened;
    Event<> on_closed;

private:
    friend class OfflineAdNetwork;
    OfflineAdNetwork* network() const;
    void record(const char* call);
    void finish_load(int serial, const std::optional<LoadAdError>& error);
    void fire_impression_if_due();
    void click();

    std::weak_ptr<OfflineAdNetwork*> network_;
    std::string unit_id_;
    AdSize size_;
    AdPosition position_;
    AdValue value_;
    int load_serial_ = 0;
    bool loaded_ = false;
    bool shown_ = false;
    bool impression_due_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
