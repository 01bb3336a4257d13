/*
 * Builds the meal panel from back to front: backdrop, card, title, plate and dish. Two separate
 * paths meet here. FEEDUP on the root holds the dish image and lowers its fill frame by frame,
 * while a tap on the plate goes through its button to TapAnswer and leaves the fill alone. The
 * root is switched off before its components are added, and the finished tree is returned still
 * inactive.
 */
#include "game/outdoor/food_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/accessible.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_kit.h"
#include "game/outdoor/feedup.h"
#include "game/props/tap_answer.h"

namespace game {

namespace {

// A white plate: a disc with a faint rim, as plain pixels.
engine::SpriteRef plate_sprite() {
    // The picture is 96 by 96 pixels with four bytes each, row after row.
    constexpr int n = 96;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured from the pixel's middle, so the disc is symmetric: the first column lies at
            // -47.5 and the last at 47.5.
            const float dx = static_cast<float>(x) + 0.5f - n / 2.0f, dy = static_cast<float>(y) + 0.5f - n / 2.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Fades the edge over one pixel: solid up to 47 from the centre, half clear at 47.5
            // and fully clear from 48.
            const float alpha = std::clamp(n / 2.0f - d, 0.0f, 1.0f);
            // The rim is a slightly darker ring between about 34.6 and 37.4 pixels from the
            // centre.
            const std::uint8_t shade = d > n * 0.36f && d < n * 0.39f ? 220 : 250;
            std::uint8_t* p = pixels.data() + static_cast<std::size_t>((y * n + x) * 4);
            p[0] = p[1] = p[2] = shade;
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    return ui_kit::pixel_sprite(n, n, std::move(pixels));
}

}  // namespace

engine::GameObject* build_food_panel(engine::World& world, engine::GameObject* canvas_parent,
                                     engine::GameObject* canteen_destination) {
    engine::GameObject* food = world.create("food", canvas_parent);
    food->set_active(false);  // wakes when the school day shows it
    food->add_component<engine::RectTransform>()->fill_parent();
    auto* backdrop = food->add_component<engine::Image>();
    backdrop->colour = {0.10f, 0.12f, 0.25f, 0.45f};

    engine::GameObject* card = ui_kit::add_stretched(world, "Card", food, {0.30f, 0.12f}, {0.70f, 0.90f});
    auto* card_image = card->add_component<engine::Image>();
    card_image->colour = {1.0f, 0.93f, 0.78f, 1.0f};

    engine::GameObject* title = ui_kit::add_stretched(world, "Title", card, {0.05f, 0.80f}, {0.95f, 0.97f});
    auto* text = title->add_component<engine::Text>("Yum! Lunch time");
    text->font_size = 44.0f;
    text->bold = true;
    text->colour = {0.80f, 0.32f, 0.10f, 1.0f};
    text->raycast_target = false;

    engine::GameObject* plate = ui_kit::add_stretched(world, "Plate", card, {0.10f, 0.06f}, {0.90f, 0.78f});
    auto* plate_image = plate->add_component<engine::Image>();
    plate_image->sprite = plate_sprite();
    plate_image->preserve_aspect = true;
    // A tap on the lunch is a bite: the plate bounces with a crunch; the meal keeps its pace.
    auto* bite = plate->add_component<TapAnswer>();
    bite->move = TapAnswer::Move::Bounce;
    bite->seconds = 0.35;
    bite->amount = 10.0f;
    bite->cue = &SoundManager::smallBTNS_fun;
    // The click handler keeps a ref and looks it up at each tap, so a tap does nothing once the
    // TapAnswer is gone.
    engine::Ref<TapAnswer> bite_ref = bite;
    plate->add_component<engine::Button>()->on_click.add([bite_ref] {
        if (TapAnswer* b = bite_ref.get()) b->answer();
    });
    ui_kit::mark(*plate, engine::ScreenRole::Button, "food")->label = "lunch";

    engine::GameObject* dish = ui_kit::add_stretched(world, "ProdImg", plate, {0.10f, 0.10f}, {0.90f, 0.90f});
    auto* dish_image = dish->add_component<engine::Image>();
    dish_image->fill_method = engine::FillMethod::Vertical;
    dish_image->fill_origin = 0;  // the top goes first
    dish_image->preserve_aspect = true;
    // The dish covers the middle of the plate, so it has to let taps through to the plate, which
    // holds the button.
    dish_image->raycast_target = false;

    auto* feed = food->add_component<FEEDUP>();
    feed->ProdImg = dish_image;
    for (const char* name : {"emoji:🍝", "emoji:🍕", "emoji:🥗", "emoji:🍲", "emoji:🍛"})
        feed->ProdImgSprite.push_back(engine::named_sprite(name));
    // Gives the dish a picture from the outset; FEEDUP's start() then replaces it with a random
    // one of the five.
    dish_image->sprite = feed->ProdImgSprite.front();
    // May be null: FEEDUP checks it when the meal ends, then still refills the dish and finishes.
    feed->canteenDestination = canteen_destination;
    return food;
}

}  // namespace game
