/*
 * Passes a panel's enable and disable on to the static icon operations, keeping no state itself.
 */
#include "game/ads/cross_promo_on_enable.h"

#include "game/ads/cross_promo.h"

namespace game {

void CrossPromoOnEnable::on_enable() { CrossPromo::ShowCrossPromotionIcon(); }

void CrossPromoOnEnable::on_disable() { CrossPromo::HideCrossPromotionIcon(); }

}  // namespace game
