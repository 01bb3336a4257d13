/*
 * Builds the rating panel's object tree and hands its parts to a Rating on the root canvas. The
 * backdrop and window come first, then a row of stars that are both pictures and buttons, then a
 * looping pulse on that row, and last Rate and Close. Taps return to the Rating through callbacks
 * holding a reference they test first. Rating finds some parts by position or name, so the order
 * of the stars, their markers and the names in the clip have to agree.
 */
#include "game/ads/rating_panel.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_object.h"
#include "game/ads/rating.h"
#include "game/core/ui_kit.h"

namespace game {
namespace {

namespace kit = ui_kit;

// The label is the button's name.
engine::GameObject* add_button(engine::World& world, const char* name, const char* picture, engine::GameObject* parent,
                               glm::vec2 position, glm::vec4 colour, std::function<void()> on_click) {
    return &kit::add_picture_button(world, name, parent, name, picture, {220.0f, 88.0f}, position, colour,
                                    std::move(on_click), 40.0f)
                ->game_object();
}

}  // namespace

Rating* create_rating_panel(engine::World& world) {
    engine::Canvas* canvas = engine::create_canvas(world, "RatingCanvas", rating_sort_order);
    canvas->match_width_or_height = 0.5f;
    engine::GameObject* root = &canvas->game_object();
    auto* rating = root->add_component<Rating>();
    engine::Ref<Rating> r(rating);
    rating->filled = engine::named_sprite("emoji:⭐");
    rating->Empty = engine::named_sprite("text:☆");

    auto* backdrop_rt = engine::create_ui_object(world, "RateUs", root);
    backdrop_rt->fill_parent();
    engine::GameObject* backdrop = &backdrop_rt->game_object();
    backdrop->add_component<engine::Image>()->sprite = kit::dim_sprite();  // keeps taps off the menu below
    rating->rateUs = engine::Ref<engine::GameObject>(backdrop);

    auto* window_rt = engine::create_ui_object(world, "Window", backdrop, {820.0f, 470.0f});
    engine::GameObject* window = &window_rt->game_object();
    auto* face = window->add_component<engine::Image>();
    // 820 / 205 is 4 and 470 / 118 just under it, so the corners stay practically round.
    face->sprite = kit::rounded_sprite(205, 118, 14.0f);  // the popup's corners
    face->colour = colour::butter;
    kit::add_text(world, "Title", window, "Do you like this game?", {760.0f, 70.0f}, {0.0f, 170.0f}, 48.0f);

    auto* row_rt = engine::create_ui_object(world, "Stars", window, {700.0f, 130.0f}, {0.0f, 30.0f});
    engine::GameObject* row = &row_rt->game_object();
    for (int k = 0; k < 5; ++k) {
        const std::string name = "Star" + std::to_string(k + 1);
        // The centres run -280, -140, 0, 140, 280. Stars 120 wide leave gaps of 20, and the outer
        // edges at 340 fit the row's half width of 350.
        auto* star_rt = engine::create_ui_object(world, name, row, {120.0f, 120.0f}, {-280.0f + 140.0f * k, 0.0f});
        engine::GameObject* star = &star_rt->game_object();
        auto* image = star->add_component<engine::Image>();
        // The first two start filled because OpenRateus resets only the other three.
        image->sprite = k < 2 ? rating->filled : rating->Empty;
        image->preserve_aspect = true;
        auto* button = star->add_component<engine::Button>();
        button->target_image = engine::Ref<engine::Image>(image);
        // The index is copied into the callback, so each star reports its own number, 0 to 4, the
        // range StarSelected expects.
        button->on_click.add([r, k] {
            if (r) r->StarSelected(k);
        });
        if (k >= 2) {
            // Has to be the star's first child, since StarSelected hides child 0. It sits towards
            // the upper right corner, 42 from the centre each way.
            auto* marker = engine::create_ui_object(world, "Marker", star, {48.0f, 48.0f}, {42.0f, 42.0f});
            auto* sparkle = marker->game_object().add_component<engine::Image>();
            sparkle->sprite = engine::named_sprite("emoji:✨");
            // The marker overlaps the star's face; without this it could take the tap meant for
            // the button.
            sparkle->raycast_target = false;
        }
        // Added in loop order, so the place in the list matches the index the button sends.
        rating->Stars.emplace_back(star);
    }

    auto* animation = row->add_component<engine::Animation>();
    engine::AnimationClip pulse("StarsPulse", 1.5f, engine::WrapMode::Loop);
    // Counts from 1 to match the object names, which the clip uses to find its targets below the
    // row. The peaks follow one another: Star3 is largest at 0.25 s, Star4 at 0.5 and Star5 at
    // 0.75, each back to normal 0.25 s later. Star5 is done at 1.0, so the row rests for half a
    // second before the loop restarts.
    for (int k = 3; k <= 5; ++k) {
        const float at = 0.25f * static_cast<float>(k - 3);
        pulse.scale("Star" + std::to_string(k),
                    {{0.0f, glm::vec3(1.0f)}, {at + 0.25f, glm::vec3(1.18f)}, {at + 0.5f, glm::vec3(1.0f)},
                     {1.5f, glm::vec3(1.0f)}});
    }
    animation->add_clip(pulse);
    animation->set_default_clip("StarsPulse");
    rating->StarAnimator = engine::Ref<engine::Animation>(animation);

    // Its x of -140 is also what place_close mirrors to put Close at 140, so moving Rate moves
    // Close with it.
    rating->rateUsButton = engine::Ref<engine::GameObject>(
        add_button(world, "Rate", kit::picture::rate, window, {-140.0f, -160.0f}, colour::yes_green, [r] {
            if (r) r->RateUs();
        }));
    rating->CloseButton = engine::Ref<engine::GameObject>(
        add_button(world, "Close", kit::picture::close, window, {140.0f, -160.0f}, colour::no_red, [r] {
            if (r) r->CloseRateUs();
        }));
    // Rate stays hidden until a star is chosen. Close stays active, and OpenRateus moves it to the
    // middle before the panel shows.
    rating->rateUsButton->set_active(false);
    backdrop->set_active(false);
    return rating;
}

}  // namespace game
