/*
 * Builds the promotion icon's object tree in one call and hands back the component that runs it.
 * The component goes on the canvas root first, since a rejected duplicate ends the work there. The
 * addresses, the tappable frame with its two-state animation, the inner picture and the parent for
 * downloaded pictures follow. The component's references are filled in last, and the icon is then
 * switched off until something shows it.
 */
#include "game/ads/cross_promo_icon.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "engine/ui/text.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/ads/cross_promo.h"
#include "game/core/palette.h"
#include "game/core/ui_kit.h"

namespace game {

CrossPromo* create_cross_promo(engine::World& world) {
    engine::Canvas* canvas = engine::create_canvas(world, "CrossPromo", cross_promo_sort_order);
    engine::GameObject* root = &canvas->game_object();
    auto* promo = root->add_component<CrossPromo>();
    // Tested before anything else is built, so a rejected copy gets no addresses and no children.
    if (promo->destroyed()) return nullptr;
    canvas->match_width_or_height = 0.5f;

    const auto& settings = world.service<PromoSettings>();
    promo->storeSettingLink = settings.address("settings.txt");
    promo->storeTextLink = settings.address("list.txt");
    promo->storeImagesFolderLink = settings.address("games/");

    // Left edge, a little below the top: clear of the menu's top bar and the banner at the bottom.
    auto* icon_rt = engine::create_ui_object(world, "CrossPromoIcon", root, {170.0f, 170.0f});
    // Both anchors sit on the top left corner, so the position below is an offset from that corner
    // on any screen shape.
    icon_rt->set_anchors({0.0f, 1.0f}, {0.0f, 1.0f});
    icon_rt->set_anchored_position({115.0f, -230.0f});
    engine::GameObject* icon = &icon_rt->game_object();
    auto* frame = icon->add_component<engine::Image>();
    frame->colour = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    auto* button = icon->add_component<engine::Button>();
    button->target_image = engine::Ref<engine::Image>(frame);

    auto* animator = icon->add_component<engine::Animator>();
    animator->add_bool("Animate");
    engine::AnimationClip idle("Idle", 1.0f, engine::WrapMode::Loop);
    idle.scale("", {{0.0f, glm::vec3(1.0f)}, {1.0f, glm::vec3(1.0f)}});
    engine::AnimationClip pulse("Pulse", 1.2f, engine::WrapMode::Loop);
    // Grows to 1.12 at 0.6 s and is back at 1 by 1.2 s; equal first and last keys let the loop
    // restart without a jump.
    pulse.scale("", {{0.0f, glm::vec3(1.0f)}, {0.6f, glm::vec3(1.12f)}, {1.2f, glm::vec3(1.0f)}});
    animator->add_state("Idle", idle);
    animator->add_state("Pulse", pulse);
    // The two conditions are opposites, so the one bool picks the state.
    animator->add_any_state_transition("Pulse", {{"Animate", true}});
    animator->add_any_state_transition("Idle", {{"Animate", false}});

    auto* picture_rt = engine::create_ui_object(world, "Icon", icon, {156.0f, 156.0f});
    auto* picture = picture_rt->game_object().add_component<engine::Image>();
    picture->preserve_aspect = true;
    picture->raycast_target = false;  // taps reach the button behind it

    // Under the family profile the icon says what it is: an ad, for the publisher's other games.
    if (world.service<AdProfile>().policy == AdPolicy::Families) {
        // A child of the icon, so it is hidden and shown along with it.
        engine::Text* label = ui_kit::add_text(world, "AdLabel", icon, "Ad: our other games", {230.0f, 40.0f},
                                               {0.0f, -108.0f}, 26.0f, colour::ink);
        label->raycast_target = false;
    }

    auto* images = engine::create_ui_object(world, "DownloadedImages", root, {156.0f, 156.0f});

    promo->CrossPromoGO = engine::Ref<engine::GameObject>(icon);
    promo->cpIcon = engine::Ref<engine::Image>(picture);
    promo->downloadedImagesParent = engine::Ref<engine::GameObject>(&images->game_object());
    // The picture has its own switch: activating the icon alone shows just the empty frame.
    picture_rt->game_object().set_active(false);
    icon->set_active(false);
    return promo;
}

}  // namespace game
