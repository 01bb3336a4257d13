/*
 * Drives the rating panel from opening, through the choice of a star, to closing or going on to
 * the store. OpenRateus resets the later stars and leaves Close as the sole button; StarSelected
 * stops the animation, redraws the stars and reveals Rate. CloseRateUs restores what OpenRateus
 * does not reset, so the two together give a fresh panel next time. The back key closes the panel
 * through the same method as the button.
 */
#include "game/ads/rating.h"

#include "engine/anim/animation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/cross_promo.h"
#include "game/ads/rating_panel.h"

namespace game {
namespace {

void set_active(const engine::Ref<engine::GameObject>& o, bool active) {
    if (o) o->set_active(active);
}

// Close stands in the middle while it is the only button, and beside Rate, mirrored, once Rate shows.
void place_close(const engine::Ref<engine::GameObject>& close, const engine::Ref<engine::GameObject>& rate) {
    auto* c = close ? close->get_component<engine::RectTransform>() : nullptr;
    if (!c) return;
    auto* r = rate ? rate->get_component<engine::RectTransform>() : nullptr;
    const bool beside = r && rate->active_self();
    // Reads whether Rate is active, so callers set that first. With Rate at x -140 and showing,
    // Close goes to 140; with Rate hidden it goes to 0. Its height is kept.
    c->set_anchored_position({beside ? -r->anchored_position().x : 0.0f, c->anchored_position().y});
}

}  // namespace

void Rating::awake() {
    if (!instance) instance = engine::Ref<Rating>(this);
    engine::Ref<Rating> self(this);
    back_.add(
        world(), rating_sort_order, [self] { return self && self->rateUs && self->rateUs->active_self(); },
        [self] {
            if (self) self->CloseRateUs();
        });
}

void Rating::on_destroy() { back_.reset(); }

void Rating::set_star(std::size_t k, const engine::SpriteRef& picture) {
    // A short list or an unset star is skipped, so callers can loop over five without checking.
    if (k >= Stars.size() || !Stars[k]) return;
    if (auto* image = Stars[k]->get_component<engine::Image>()) image->sprite = picture;
}

void Rating::OpenRateus() {
    if (AdsInappManager::instance) AdsInappManager::instance->ShowMREC();
    // Stars 1 and 2 are left alone: they are filled when the panel is built and again by
    // CloseRateUs.
    for (std::size_t k = 2; k < 5; ++k) set_star(k, Empty);
    set_active(rateUsButton, false);
    set_active(CloseButton, true);  // a way out before any star is tapped
    place_close(CloseButton, rateUsButton);
    set_active(rateUs, true);
    if (StarAnimator) StarAnimator->set_enabled(true);
    CrossPromo::HideCrossPromotionIcon();
}

void Rating::StarSelected(int i) {
    if (StarAnimator) StarAnimator->set_enabled(false);
    for (std::size_t k = 0; k < 5; ++k) set_star(k, Empty);
    // The first child of stars 3 to 5 is their marker, hidden once a choice is made.
    for (std::size_t k = 2; k < 5 && k < Stars.size(); ++k)
        if (Stars[k] && Stars[k]->child_count() > 0) Stars[k]->child(0)->set_active(false);
    // With i = 2 stars 1 to 3 are filled and 4 and 5 stay empty. A negative i fills none and
    // leaves the buttons as they were.
    for (int k = 0; k <= i && k < 5; ++k) set_star(static_cast<std::size_t>(k), filled);
    if (i >= 0) {
        set_active(rateUsButton, true);
        set_active(CloseButton, true);
        place_close(CloseButton, rateUsButton);
    }
}

void Rating::CloseRateUs() {
    if (AdsInappManager::instance) AdsInappManager::instance->HideMREC();
    set_active(rateUs, false);
    if (StarAnimator) StarAnimator->set_enabled(true);
    // Choosing the first star empties the second, so both are filled again here for the next
    // opening.
    set_star(0, filled);
    set_star(1, filled);
    CrossPromo::ShowCrossPromotionIcon();
}

void Rating::RateUs() {
    // Closing comes first, so the panel and the rectangle are put away before the store page is
    // asked for.
    CloseRateUs();
    if (AdsInappManager::instance) AdsInappManager::instance->RateUs();
}

}  // namespace game
