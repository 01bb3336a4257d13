/*
 * Builds the panel as a tree of UI objects under one root and hands back the parts a caller has to
 * drive. The caller switches the root on and off and moves the bar's fill; the percentage
 * component attached to the root reads that fill and rewrites the counter, so the number needs no
 * separate update.
 */
#include "game/menu/loading_screen.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_object.h"
#include "game/core/ui_kit.h"
#include "game/menu/loading_percentage.h"

namespace game {

LoadingScreen build_loading_screen(engine::World& world, std::string name, engine::GameObject* parent) {
    namespace kit = ui_kit;
    LoadingScreen screen;
    // The card lays out clear of the ads, its backdrop covers the whole screen (and holds taps).
    auto* root = engine::create_ui_object(world, std::move(name), parent);
    root->fill_parent();
    screen.root = &root->game_object();
    kit::add_panel(world, "Backdrop", screen.root, colour::grape)->rect_transform()->bleeds = engine::RectSides::all();
    kit::add_text(world, "Title", screen.root, "School Day", {1000.0f, 140.0f}, {0.0f, 200.0f}, 100.0f, colour::sun);
    kit::add_text(world, "Loading", screen.root, "Loading...", {600.0f, 70.0f}, {0.0f, 60.0f}, 50.0f, colour::white);
    engine::Image* track = kit::add_image(world, "Track", screen.root, {760.0f, 64.0f}, {0.0f, -40.0f}, colour::white);
    // Drawn at a quarter of the track's size, 190 x 16 for 760 x 64; the radius of 8 is half the
    // height, which makes the ends full half circles.
    track->sprite = kit::rounded_sprite(190, 16, 8.0f, {0.35f, 0.22f, 0.62f, 1.0f});
    // A child of the track, so it stays centred on it; 740 x 46 inside 760 x 64 leaves a rim of 10
    // units at each end and 9 above and below.
    screen.bar = kit::add_image(world, "Bar", &track->game_object(), {740.0f, 46.0f}, {0.0f, 0.0f}, colour::white);
    screen.bar->sprite = kit::rounded_sprite(185, 12, 6.0f, colour::sun);
    screen.bar->fill_method = engine::FillMethod::Horizontal;
    screen.bar->set_fill_amount(0.0f);
    screen.counter = kit::add_text(world, "Percentage", screen.root, "0%", {300.0f, 60.0f}, {0.0f, -120.0f}, 44.0f,
                                   colour::white);
    auto* percentage = screen.root->add_component<LoadingPercentage>();
    percentage->fill = engine::Ref<engine::Image>(screen.bar);
    percentage->counter = engine::Ref<engine::Text>(screen.counter);
    return screen;
}

}  // namespace game
